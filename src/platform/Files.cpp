// File access with atomic replacement.
#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace sl::files {

// Reads, replaces, renames and removes files through POSIX calls and reports failure by return
// value, with an optional text for reads and writes. A replacement fills a temporary file beside
// the target, flushes it, renames it over the target and flushes the folder, in that order.
// Clean-up finds the leftovers of interrupted replacements by the same suffix the writer uses, so
// the two must change together.
bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool readFile(const std::string& path, std::string& out, std::string* why) {
    // O_NONBLOCK keeps open from waiting on a pipe without a writer. The type is then checked on
    // the descriptor, so the file checked is the file read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // `why` is filled for refused files only; a failed open or read leaves it as it was.
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok && why) *why = "not a regular file";
    if (ok && static_cast<unsigned long long>(st.st_size) > kMaxReadBytes) {
        ok = false;
        if (why) *why = "larger than " + std::to_string(kMaxReadBytes >> 20) + " MiB";
    }
    std::string text;
    char buf[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal may interrupt the call before any byte arrives; that is tried again, not
        // counted as a failure.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        text.append(buf, static_cast<size_t>(n));
        if (text.size() > kMaxReadBytes) {  // grew while read
            ok = false;
            if (why) *why = "larger than " + std::to_string(kMaxReadBytes >> 20) + " MiB";
        }
    }
    ::close(fd);
    // `out` changes only on success, so a caller keeps its old text otherwise.
    if (ok) out = std::move(text);
    return ok;
}

bool removeFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool makeDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::string cur;
    // Goes one step past the end so that the last part, with no slash after it, is made too:
    // "/a/b" makes "/a" at i = 2 and "/a/b" at i = 4.
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            // EEXIST is accepted because another process may make the folder between the check and
            // mkdir.
            if (!cur.empty() && !exists(cur) && ::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST)
                return false;
        }
        if (i < path.size()) cur += path[i];
    }
    return exists(path);
}

std::string join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string parentFolder(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // Cutting at position 0 would give an empty name instead of the root.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

namespace {
// Reads errno, so it has to run before close or unlink can change it.
void setError(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
}

// File systems that cannot flush a folder (or a file) say so; that is no failure.
bool unsupported(int e) {
    return e == EINVAL || e == ENOSYS || e == ENOTSUP || e == EBADF;
}

// Makes a rename in the folder last across a power cut.
bool syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // A folder may allow a rename and yet not be readable; EACCES is therefore no failure here.
    if (fd < 0) return unsupported(errno) || errno == EACCES;
    const bool ok = ::fsync(fd) == 0 || unsupported(errno);
    ::close(fd);
    return ok;
}

bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

bool writeAtomically(const std::string& path, std::string_view bytes, std::string* error,
                     const WriteFaults* faults) {
    if (faults && faults->whileWriting) faults->whileWriting();
    const std::string temp = path + temporarySuffix;
    // O_TRUNC empties a leftover of an earlier interrupted write under the same name.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        setError(error, "cannot create " + temp);
        return false;
    }
    size_t done = 0;
    // Without a fault the limit lies past the end and never shortens a chunk. With failAfterBytes
    // = 10 and 25 bytes, the first chunk is cut to at most 10; once 10 are written the chunk is 0
    // and the write fails.
    const size_t limit = faults && faults->failAfterBytes >= 0
                             ? static_cast<size_t>(faults->failAfterBytes)
                             : bytes.size() + 1;
    while (done < bytes.size()) {
        size_t chunk = bytes.size() - done;
        if (done + chunk > limit) chunk = limit > done ? limit - done : 0;
        if (chunk == 0) {
            // No system call failed here, so errno is set by hand for setError to report a full
            // disk.
            errno = ENOSPC;
            setError(error, "cannot write " + temp);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        const ssize_t n = ::write(fd, bytes.data() + done, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            setError(error, "cannot write " + temp);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        // write may take only part of the chunk; the loop goes on from what was really written.
        done += static_cast<size_t>(n);
    }
    // The bytes must be on the disk before the rename, or a power cut could leave the final name
    // on an incomplete file.
    if (::fsync(fd) != 0 && !unsupported(errno)) {
        setError(error, "cannot flush " + temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    // Some file systems report a delayed write error only at close, so the old file is not
    // replaced until this succeeds.
    if (::close(fd) != 0) {
        setError(error, "cannot close " + temp);
        ::unlink(temp.c_str());
        return false;
    }
    // rename swaps the name in one step only within one file system, which is why the temporary
    // file lies beside the target.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        setError(error, "cannot replace " + path);
        ::unlink(temp.c_str());
        return false;
    }
    // The new file is already in place here; false means that the rename might not outlast a power
    // cut, not that the old file is still there.
    if (!syncFolder(parentFolder(path))) {
        setError(error, "cannot flush the folder of " + path);
        return false;
    }
    return true;
}

int removeStrayTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // A file called just ".new" has no target name before the suffix, so it is not a temporary
        // of ours.
        if (!endsWith(name, temporarySuffix) || name == temporarySuffix) continue;
        const std::string path = join(folder, name);
        struct stat st {};
        // lstat does not follow links, so a symbolic link with this suffix is left alone.
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && removeFile(path)) ++removed;
    }
    ::closedir(dir);
    return removed;
}

std::string moveAside(const std::string& path, const std::string& tag) {
    // The first free number from 1 to 999 decides; a failed rename is not tried again with the
    // next one.
    for (int i = 1; i < 1000; ++i) {
        const std::string aside = path + "." + tag + "-" + std::to_string(i);
        if (exists(aside)) continue;
        if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
        return "";
    }
    return "";
}

}  // namespace sl::files
