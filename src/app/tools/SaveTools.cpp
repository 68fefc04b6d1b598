// stonelight save-dump FILE and save-write DUMP OUT: the save file's canonical dump and back.
#include <cstdio>

#include "app/Drivers.h"
#include "platform/Files.h"
#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfWriter.h"
#include "platform/storage/SaveDump.h"

namespace sl {

namespace {
// Status 1 covers a file that cannot be read, parsed or written; status 2 is kept for a wrong
// number of arguments.
constexpr int invalidInput = 1;
constexpr int usageError = 2;

int fail(const char* tool, const std::string& why, int status) {
    std::fprintf(stderr, "stonelight %s: %s\n", tool, why.c_str());
    return status;
}
}  // namespace

// Nothing is printed until the save has parsed in full, so on bad input stdout stays empty and the
// reason goes to stderr.
int runSaveDump(const std::vector<std::string>& args) {
    if (args.size() != 1) return fail("save-dump", "usage: stonelight save-dump FILE", usageError);
    const std::string& path = args[0];
    std::string bytes;
    if (!files::readFile(path, bytes))
        return fail("save-dump", path + ": cannot be read", invalidInput);
    SavedData data;
    std::string error;
    if (!readSaveFile(bytes, data, error))
        return fail("save-dump", path + ": " + error, invalidInput);
    const std::string dump = dumpSave(data);
    std::fwrite(dump.data(), 1, dump.size(), stdout);
    // The flush brings a failed write of buffered output to light here, while it can still become
    // the exit status.
    return std::fflush(stdout) == 0 ? 0 : invalidInput;
}

int runSaveWrite(const std::vector<std::string>& args) {
    if (args.size() != 2)
        return fail("save-write", "usage: stonelight save-write DUMP OUT", usageError);
    std::string text;
    if (!files::readFile(args[0], text))
        return fail("save-write", args[0] + ": cannot be read", invalidInput);
    SavedData data;
    std::string error;
    if (!parseSaveDump(text, data, error))
        return fail("save-write", args[0] + ": " + error, invalidInput);
    // OUT is touched only after the dump has parsed, so a bad dump leaves an earlier file there as
    // it was.
    if (!files::writeAtomically(args[1], writeSaveFile(data), &error))
        return fail("save-write", error, invalidInput);
    return 0;
}

}  // namespace sl
