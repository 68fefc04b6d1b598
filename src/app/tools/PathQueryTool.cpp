// stonelight path-query BOARD.json: runs a board file's steps on one path search.
#include <cstdio>
#include <iostream>

#include "GameTypes.h"
#include "app/Boot.h"
#include "app/Drivers.h"
#include "app/tools/BoardFile.h"
#include "platform/Content.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "platform/World.h"

namespace sl {

// Exit status is 2 for wrong usage, an unreadable or faulty board, or a failed project load or
// build, 1 when the results could not be written, and 0 otherwise.
int runPathQuery(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: stonelight path-query BOARD.json\n");
        return 2;
    }
    const std::string& file = args[0];
    std::string text, why;
    if (!files::readFile(file, text, &why)) {
        std::fprintf(stderr, "%s: cannot be read%s\n", file.c_str(),
                     why.empty() ? "" : (" (" + why + ")").c_str());
        return 2;
    }

    Registry registry;
    registerAllTypes(registry);
    BoardFile board;
    std::string error;
    // A parse error already names the file, so it is printed alone, while the later messages get
    // the file name put in front.
    if (!board.parse(text, file, registry, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }

    // Only the project file is read: no data or settings folder is touched.
    WorldPaths paths;
    paths.content = defaultContentDir();
    World world(registry, paths);
    world.log().setEcho(false);
    ReadError project;
    if (!world.content().loadProject(project)) error = project.message();
    // The build runs only if the project loaded, and this test relies on a successful parse
    // leaving the error empty.
    if (!error.empty() || !board.build(world, error)) {
        std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
        return 2;
    }
    for (const std::string& line : board.run())
        std::cout << line << '\n';
    std::cout.flush();
    // The stream is tested after the flush, since a failed write of buffered lines may show only
    // then.
    return std::cout ? 0 : 1;
}

}  // namespace sl
