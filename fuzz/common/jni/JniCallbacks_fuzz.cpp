// The payloads the Java side hands the native callbacks, on arbitrary input: the input's
// bytes are the UTF-16 units of a Java string (lone surrogates and all) and its first words
// the integer arguments. The Java string goes through a fake environment that implements the
// few string calls the bridge makes. Every text must come out as valid UTF-8 that crosses
// the bridge both ways unchanged; the patch path arrives terminated and cut to its field.
#include "common/jni/JniCallbacks.h"

#include "common/jni/BatteryChangedInfo.h"
#include "common/jni/JavaString.h"
#include "common/jni/PatchResultInfo.h"
#include "common/jni/WifiChangedInfo.h"
#include "fuzz/FuzzSupport.h"
#include "platform/engine/AutoreleasePool.h"
#include "platform/engine/NotificationCenter.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

// A Java string of the fake environment.
struct FakeString {
    std::u16string units;
};

FakeString* of(jstring text) {
    return reinterpret_cast<FakeString*>(text);
}

jstring newString(JNIEnv*, const jchar* units, jsize length) {
    auto* text = new FakeString{
        std::u16string(reinterpret_cast<const char16_t*>(units), static_cast<size_t>(length))};
    return reinterpret_cast<jstring>(text);
}
jsize stringLength(JNIEnv*, jstring text) {
    return static_cast<jsize>(of(text)->units.size());
}
const jchar* stringChars(JNIEnv*, jstring text, jboolean* isCopy) {
    if (isCopy) *isCopy = JNI_FALSE;
    return reinterpret_cast<const jchar*>(of(text)->units.data());
}
void releaseStringChars(JNIEnv*, jstring, const jchar*) {}

JNIEnv* fakeEnvironment() {
    static JNINativeInterface_ table = [] {
        JNINativeInterface_ t;
        std::memset(&t, 0, sizeof t);  // a call the bridge should not make crashes
        t.NewString = newString;
        t.GetStringLength = stringLength;
        t.GetStringChars = stringChars;
        t.ReleaseStringChars = releaseStringChars;
        return t;
    }();
    static JNIEnv env = [] {
        JNIEnv e;
        e.functions = &table;
        return e;
    }();
    return &env;
}

int32_t wordAt(const uint8_t* data, size_t size, size_t index) {
    int32_t word = 0;
    if (size >= 4 * (index + 1)) std::memcpy(&word, data + 4 * index, 4);
    return word;
}

std::string patchPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceTheLog();
    engine::NotificationCenter::shared().addObserver(
        &patchPath, "HallUtils_Patch", [](engine::Ref* object) {
            auto* info = static_cast<PatchResultInfo*>(object);
            fuzzsupport::require(
                std::memchr(info->path, '\0', PatchResultInfo::kPathSize) != nullptr,
                "the patch path is terminated");
            patchPath = info->path;
        });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    JNIEnv* env = fakeEnvironment();
    FakeString java{std::u16string(size / 2, u'\0')};
    std::memcpy(java.units.data(), data, java.units.size() * 2);
    jstring text = reinterpret_cast<jstring>(&java);

    const std::string native = JavaString::fromJava(env, text);
    fuzzsupport::require(fuzzsupport::validUtf8(native), "a Java string gives valid UTF-8");
    jstring back = JavaString::toJava(env, native.c_str());
    fuzzsupport::require(back != nullptr, "a text gives a Java string");
    const std::string again = JavaString::fromJava(env, back);
    delete of(back);
    // A NUL unit ends the text on the native side.
    fuzzsupport::require(again == std::string(native.c_str()), "the text crosses back unchanged");

    const jint first = wordAt(data, size, 0), second = wordAt(data, size, 1);
    Java_com_qelmo_mobile_common_CommonActivity_batteryChangeNotify(env, nullptr, first, second);
    Java_com_qelmo_mobile_common_CommonActivity_wifiChangeNotify(env, nullptr, first, second);
    patchPath.clear();
    Java_com_qelmo_mobile_common_CommonActivity_onPatchFinishedNotify(env, nullptr, first, text);
    fuzzsupport::require(patchPath.size() < PatchResultInfo::kPathSize, "the path fits its field");
    fuzzsupport::require(native.compare(0, patchPath.size(), patchPath) == 0, "a prefix of it");
    Java_com_qelmo_mobile_common_CommonActivity_onPatchFinishedNotify(env, nullptr, first, nullptr);
    engine::AutoreleasePool::shared().drain();
    return 0;
}
