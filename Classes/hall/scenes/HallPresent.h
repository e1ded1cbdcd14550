#pragma once

#include <string>

class BaseScene;

namespace engine {
class HttpResponse;
class Node;
}  // namespace engine

// The lobby's present button (a promoter's reward): the request to the activity service with
// the waiting layer, the lobby kept until the answer. Only a granted present hides the button
// and stores "lingjiang" = 1; a refusal ("false" in the body), an empty body or a failed
// request keep both for another try. The outcome shows in the present dialog.
//
// The lobby's child: the present dialog (tag 125, z 105).
//
// Main thread only.
namespace hallpresent {

constexpr int kDialogTag = 125;
constexpr int kDialogZ = 105;
constexpr const char* kClaimedKey = "lingjiang";
constexpr const char* kTag = "GET DITUI";

// The present button; `button` (may be null) is hidden on success and `replacement` (may be
// null, the check-in button of the top row) shown.
void onPresent(BaseScene* lobby, engine::Node* button, engine::Node* replacement);
void onCheckPresentCompleted(BaseScene* lobby, engine::Node* button, engine::Node* replacement,
                             const engine::HttpResponse& response);

}  // namespace hallpresent
