/*
 * Makes the dialog listener that opens a web address when its button is pressed.
 */
#include "Classes/hall/core/HallListeners.h"

#include "common/jni/JniUtils.h"

ActiveListener* ActiveListener::create(HallScene* scene, const char* url) {
    return engine::autoreleased(new ActiveListener(scene, url));
}

ActiveListener::ActiveListener(HallScene* scene, const char* url)
    : BasePositiveListener(scene, 0), url_(url ? url : "") {}

void ActiveListener::onPositiveClick() {
    if (scene()) JniUtils_openBrowser(url_.c_str());
}
