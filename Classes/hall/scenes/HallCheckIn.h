#pragma once

#include <functional>
#include <string>

class BaseScene;
class CheckInLayer;

namespace engine {
class HttpResponse;
class Node;
}  // namespace engine

// The lobby's side of the daily check-in: its button opens the dialog from the day's cache or
// from the activity service, the dialog's claim is answered here, and a claimed reward is
// celebrated. A claim grants nothing on the client: the lobby asks the hall for the user's
// game information (30162) and shows what the server keeps.
//
// The lobby's children by tag: the dialog (10, z 103), the celebration (15, z 100).
//
// Main thread only.
namespace hallcheckin {

constexpr int kLayerTag = 10;
constexpr int kLayerZ = 103;
constexpr int kSuccessTag = 15;
constexpr int kSuccessZ = 100;
constexpr int kOpenEvent = 20;
constexpr int kClaimEvent = 21;
constexpr const char* kTag = "GET CHECKIN";

using Answer = std::function<void(const engine::HttpResponse&)>;

// The check-in button, after the lobby's gate: nothing unless check-in is configured.
void onCheckIn(BaseScene* lobby);
// The period's answer: the record, the cache and the dialog (nothing once the lobby left).
void onCheckCheckinCompleted(BaseScene* lobby, const engine::HttpResponse& response);
CheckInLayer* onCheckInLayerShow(BaseScene* lobby);
// A claim's answer from the dialog: the celebration, or the sorry view with the server's text.
void onClaimAnswered(BaseScene* lobby, CheckInLayer* layer, const std::string& body);
void showCheckInSuccessLayer(engine::Node* lobby, int amount, int kind);

// The two requests of the current user, tagged "GET CHECKIN".
void sendPeriod(Answer answer);
void sendClaim(Answer answer);

}  // namespace hallcheckin
