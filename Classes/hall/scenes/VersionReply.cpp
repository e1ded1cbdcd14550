/*
 * Turns the body of a version check into a plain value and copies that value into the session
 * data. Parsing fills a reply made with defaults and returns early, so fields not reached keep
 * them.
 */
#include "Classes/hall/scenes/VersionReply.h"

#include "common/config/JsonRead.h"
#include "common/session/GameData.h"
#include "common/text/Utf8.h"
#include "platform/engine/JsonText.h"

VersionReply VersionReply::parse(const char* body, size_t length) {
    VersionReply reply;
    Json::Value root;
    if (!body || !engine::parseJson(body, body + length, root) || !root.isObject()) return reply;
    reply.parsed = true;
    reply.state = jsonread::integer(root, "State");
    if (reply.state != kUpdateAvailable) return reply;
    reply.updateWay = jsonread::integer(root, "UpdateWay");
    reply.overlook = jsonread::boolean(root, "Overlook");
    reply.version = jsonread::text(root, "Version");
    reply.description = utf8::cutAtCharacter(jsonread::text(root, "Description"), kDescriptionMax);
    return reply;
}

// Copies the fields without looking at parsed, so storing a failed reply overwrites the earlier
// result with defaults.
void VersionReply::store(GameData& data) const {
    data.setVersionState(state);
    data.setUpdateWay(updateWay);
    data.setUpdateOverlook(overlook);
    data.setVersionNumber(version);
    data.setVersionDescription(description.c_str());
}

