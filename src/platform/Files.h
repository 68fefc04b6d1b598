// File access for user data: reading, atomic replacement (write a new file beside the old one,
// flush it, rename it over, flush the folder), keeping an unreadable file aside and removing the
// temporary files a killed write left behind. POSIX calls; the web build runs them on its
// virtual file system.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace sl::files {

bool exists(const std::string& path);
// Reads a regular file whole. Devices, pipes and folders are refused (a pipe would block, a
// device never end), and so is a file larger than kMaxReadBytes; `why` then says which.
constexpr size_t kMaxReadBytes = size_t{64} << 20;
bool readFile(const std::string& path, std::string& out, std::string* why = nullptr);
bool removeFile(const std::string& path);
// Creates the folder and its parents; true when it exists afterwards.
bool makeDirectories(const std::string& path);
std::string join(const std::string& folder, const std::string& name);

// For tests: make the write fail after this many bytes (-1: never) as a crash or a full disk
// would, before the rename; `whileWriting` runs on the writing thread before the new file is
// written.
struct WriteFaults {
    long failAfterBytes = -1;
    std::function<void()> whileWriting;
};

// Suffix of the file a replacement writes before renaming it over the old one.
inline constexpr const char* temporarySuffix = ".new";

// Replaces `path` with `bytes` so that a reader sees either the old file or the whole new one,
// also after a crash or a power cut: the new file and then its folder are flushed to the disk.
bool writeAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr,
                     const WriteFaults* faults = nullptr);

// Renames `path` to a free name beside it ("name.unreadable-1", "-2", ...); returns that name,
// or "" when the rename failed.
std::string moveAside(const std::string& path, const std::string& tag = "unreadable");

// The folder part of a path ("." for a bare name).
std::string parentFolder(const std::string& path);

// Removes the temporary files of replacements that never finished (a kill, a power cut) from
// the folder; returns how many were removed.
int removeStrayTemporaries(const std::string& folder);

}  // namespace sl::files
