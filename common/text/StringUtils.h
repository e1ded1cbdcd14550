#pragma once

#include <map>
#include <string>

// The process-wide string table: every text the client shows, by key, read from the XML
// string tables of the assets. The hall's table "hall_strings.xml" is loaded on the first
// lookup; the game merges "quib_strings.xml" when the hall creates it. Hall keys begin with
// "HLS_", game keys with "G_". Texts are UTF-8, as the files store them.
//
// A table file is XML whose root holds <string name="KEY">text</string> elements; other
// elements, and elements without a name or a text, are skipped. The first text of a key
// wins: a later file, or a later entry of the same file, only adds keys still missing.
//
// Main thread only.
class StringUtils {
public:
    static constexpr const char* kHallStrings = "hall_strings.xml";
    static constexpr const char* kGameStrings = "quib_strings.xml";

    // The table, made and filled with the hall's strings on the first call.
    static StringUtils* sharedStringUtils();
    // The text of a key, or "" (never null) when no loaded file has it. The text stays valid
    // while the table lives.
    static const char* getStringById(const std::string& key);
    // The text of the key of a hall-server result code, or null for a code without a key.
    static const char* getReturnString(int code);
    // Frees the table; the next lookup makes and fills it again.
    static void purgeStringUtils();

    // The text of a key, or fallback when it is absent.
    const char* valueForKey(const std::string& key, const char* fallback) const;
    // Adds the entries of a table file, found through the engine's file lookup, whose keys are
    // still missing. A file that cannot be read or parsed adds nothing.
    void loadString(const std::string& fileName);

private:
    StringUtils() = default;
    void loadStringData(const char* data, size_t length);

    static StringUtils* shared_;
    std::map<std::string, std::string> strings_;
};
