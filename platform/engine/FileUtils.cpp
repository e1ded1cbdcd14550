/*
 * Keeps the folders of the application's files under one mutex and turns a bare name into a path
 * that can be opened. Reading a file goes from the name through an ordered list of folders to the
 * first regular file, whose bytes are then read whole. The mutex guards the four path members; a
 * lookup copies them out under the lock and touches the disk after letting it go. Stored folders
 * end with a slash unless they are empty, so paths are built by plain joining.
 */
#include "platform/engine/FileUtils.h"

#include "platform/base/Log.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// An empty path stays empty instead of becoming "/": an empty pictures folder has to stay
// recognisable as switched off, and an empty search path means the root itself.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

// The type test keeps a folder that bears the wanted name from being taken for the file.
bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string executableFolder() {
    char buffer[4096];
    ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) return std::string();
    // readlink writes no terminating zero, so the string is built from the returned length.
    std::string path(buffer, static_cast<size_t>(length));
    return path.substr(0, path.find_last_of('/'));
}

// The folder the variable names, else the first folder of that name beside the executable or
// above it; empty when there is none.
std::string findFolder(const char* variable, const std::string& name) {
    // A variable that is set but empty counts as unset. A named folder is taken without checking
    // that it exists, and the search below is then skipped.
    if (const char* named = std::getenv(variable); named && *named) return withSlash(named);
    // Each round cuts the last part off: /opt/app/bin, then /opt/app, then /opt, then the empty
    // string, which ends the loop. The path from the system is absolute, so there is a slash to
    // cut at each time.
    for (std::string folder = executableFolder(); !folder.empty();
         folder = folder.substr(0, folder.find_last_of('/'))) {
        if (isDirectory(folder + "/" + name)) return folder + "/" + name + "/";
    }
    return std::string();
}

std::string defaultResourceRoot() {
    std::string root = findFolder("QUIB_ASSETS", "assets");
    // With no folder found, the root is relative to the working directory.
    return root.empty() ? "assets/" : root;
}

std::string defaultPicturesFolder() {
    return findFolder("QUIB_PICTURES", "pictures");
}

std::string defaultWritablePath() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        return withSlash(data) + "quib/";
    }
    const char* home = std::getenv("HOME");
    // Without a usable HOME this gives /tmp/.local/share/quib/.
    return withSlash(home && *home ? home : "/tmp") + ".local/share/quib/";
}

bool makeDirectories(const std::string& path) {
    if (path.empty()) return false;
    // The search starts at 1 to step over the leading slash of an absolute path. For /a/b/c the
    // loop makes /a and /a/b, and the call after it makes /a/b/c.
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        std::string parent = path.substr(0, slash);
        if (::mkdir(parent.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return false;
    // EEXIST is also what mkdir reports when a plain file has the name, so the result is checked
    // to be a folder.
    return isDirectory(path);
}

std::optional<Bytes> readWholeFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    Bytes data;
    unsigned char chunk[16384];
    size_t count;
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must
    // be asked before the file is closed. An empty file gives empty bytes, not nullopt.
    while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        data.insert(data.end(), chunk, chunk + count);
    }
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return data;
}

}  // namespace

FileUtils::FileUtils() : root_(defaultResourceRoot()), pictures_(defaultPicturesFolder()) {}

FileUtils& FileUtils::shared() {
    static FileUtils files;
    return files;
}

void FileUtils::reset() {
    FileUtils& files = shared();
    std::lock_guard<std::mutex> lock(files.mutex_);
    files.root_ = defaultResourceRoot();
    files.pictures_ = defaultPicturesFolder();
    files.searchPaths_.clear();
    // Empty means not chosen yet: the next getWritablePath works out the default from the
    // environment again.
    files.writablePath_.clear();
}

std::string FileUtils::getResourceRoot() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return root_;
}

void FileUtils::setResourceRoot(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    root_ = withSlash(path);
}

void FileUtils::setPicturesFolder(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    pictures_ = withSlash(path);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return searchPaths_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.clear();
    for (const std::string& path : paths) searchPaths_.push_back(withSlash(path));
}

void FileUtils::addSearchPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.push_back(withSlash(path));
}

std::string FileUtils::getWritablePath() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (writablePath_.empty()) {
        writablePath_ = defaultWritablePath();
        // The path without its last slash is passed on. A failure is only logged: the path is kept
        // and returned, and later calls do not try again.
        if (!makeDirectories(writablePath_.substr(0, writablePath_.size() - 1))) {
            platform::log("FileUtils::getWritablePath() cannot create %s", writablePath_.c_str());
        }
    }
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::string folder = withSlash(path);
    // The folder is made before the lock is taken, so other threads do not wait for the disk. An
    // empty path makes nothing and brings back the default on the next read.
    if (!folder.empty() && !makeDirectories(folder.substr(0, folder.size() - 1))) {
        platform::log("FileUtils::setWritablePath() cannot create %s", folder.c_str());
    }
    std::lock_guard<std::mutex> lock(mutex_);
    writablePath_ = folder;
}

// Returns a copy in lookup order, so callers can test files without holding the mutex. With the
// root "assets/", the search path "hd/" becomes "assets/hd/". The order matters: the first folder
// that holds a name wins.
std::vector<std::string> FileUtils::lookupFolders() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> folders;
    folders.reserve(searchPaths_.size() + 2);
    for (const std::string& path : searchPaths_) {
        folders.push_back(isAbsolute(path) ? path : root_ + path);
    }
    folders.push_back(root_);
    if (!pictures_.empty()) folders.push_back(pictures_);
    return folders;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return std::string();
    // An absolute name skips the search folders altogether.
    if (isAbsolute(name)) return isRegularFile(name) ? name : std::string();
    for (const std::string& folder : lookupFolders()) {
        std::string path = folder + name;
        if (isRegularFile(path)) return path;
    }
    return std::string();
}

std::optional<Bytes> FileUtils::getFileData(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    return readWholeFile(path);
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

bool FileUtils::removeFile(const std::string& path) {
    // The path goes to the system as given, with no lookup in the search paths. A missing file
    // gives false.
    return ::unlink(path.c_str()) == 0;
}

bool FileUtils::createDirectory(const std::string& path) {
    // Trailing slashes are dropped, but a lone "/" is kept, so the root does not turn into an
    // empty path, which makeDirectories refuses.
    std::string folder = path;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return makeDirectories(folder);
}

}  // namespace engine
