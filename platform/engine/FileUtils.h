#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

using Bytes = std::vector<unsigned char>;

// The application's files: the packaged resources under the resource root, looked up through
// ordered search paths, and the writable folder where the application keeps what it stores.
//
// The resource root is, unless set, the folder named by the environment variable QUIB_ASSETS,
// else an "assets" folder beside the executable or above it. A relative search path is taken
// under the root, an absolute one as it is; a name is looked up in each search path in order,
// then in the root itself, then in the folder of our generated pictures.
//
// The pictures folder is, unless set, the folder named by the environment variable
// QUIB_PICTURES, else a "pictures" folder beside the executable or above it (the build tree's,
// where the picture generator draws the set); set to "" it is not looked in.
//
// The writable folder is, unless set, $XDG_DATA_HOME/quib/ (or ~/.local/share/quib/); it is
// created on first use and always ends with "/", so a file name can follow it directly.
//
// Safe to call from any thread.
class FileUtils {
public:
    static FileUtils& shared();
    // Tests: back to the default root and pictures folder, no search paths and the default
    // writable folder.
    static void reset();

    std::string getResourceRoot() const;
    void setResourceRoot(const std::string& path);

    void setPicturesFolder(const std::string& path);

    std::vector<std::string> getSearchPaths() const;
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);  // appended after the others

    std::string getWritablePath();
    void setWritablePath(const std::string& path);

    // The full path of a packaged file, or an empty string when no search path holds it.
    // An absolute path is returned as it is when the file exists.
    std::string fullPathForFilename(const std::string& name) const;

    // The whole content of a packaged file (looked up as above) or of an absolute path;
    // nothing when it cannot be read.
    std::optional<Bytes> getFileData(const std::string& name) const;

    bool isFileExist(const std::string& name) const;
    bool removeFile(const std::string& path);
    // Makes the folder and any missing parent; true when it exists afterwards.
    bool createDirectory(const std::string& path);

private:
    FileUtils();
    std::vector<std::string> lookupFolders() const;

    mutable std::mutex mutex_;
    std::string root_;
    std::string pictures_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace engine
