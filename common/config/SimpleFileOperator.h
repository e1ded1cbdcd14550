#pragma once

#include <json/value.h>

#include <string>

// Whole text and JSON files of the package and of the writable folder.
//
// Names given for the writable folder are relative to it: an empty or absolute name, or one
// with a ".." part, is refused, so that nothing is read or written outside the folder.
//
// Main thread only.
class SimpleFileOperator {
public:
    // Writes the text (up to its terminating zero) to the writable folder followed by
    // fileName, replacing the file; a name that is refused or a file that cannot be opened
    // is skipped without a report.
    static void saveToFile(const char* fileName, const char* text);
    // The same with the value's styled JSON text.
    static void saveToFile(const char* fileName, const Json::Value& value);
    // The content of the package file of that name, else of the file in the writable folder;
    // an empty text when neither can be read.
    static std::string loadFromFile(const char* fileName);
    // The parsed value when the text is a JSON object or array, otherwise a null value.
    static Json::Value loadJsonFromString(const std::string& text);
    static Json::Value loadJsonFromFile(const char* fileName);

    // Enciphers a text for a file with the "file_text_key" setting (see FileTextCipher);
    // the key argument is not used. Gives an empty text, and logs it, when the setting holds
    // no key, so that nothing is stored in the clear.
    static std::string encryptString(const std::string& text, const std::string& key);
    // The text that encryptString enciphered. An empty text, logged without its content, for
    // one that fails its integrity check, was made under another key or was never
    // enciphered. A text of the older form without integrity check is still read, so that
    // the next store writes it in the new form.
    static std::string decryptString(const std::string& text, const std::string& key);
    // The deciphered text of a file that encryptString's texts are stored in. A file written
    // before its texts were enciphered (clear text), or in the older form, is read this once
    // and at once rewritten in the current form (or removed when there is no key), so that
    // no clear text stays behind.
    static std::string loadEncryptedFile(const char* fileName);
};
