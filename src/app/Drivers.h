// Entry points of the program's modes and tools, each returning the exit status.
#pragma once

#include <string>
#include <vector>

#include "app/Options.h"

namespace sl {

class HeadlessRunner;

int runHeadless(const Options& options);
// The game in a window or, in the browser, the page's canvas.
int runWindowed(const Options& options);

// Game-aware script commands (taps on tiles, characters, objects, ...).
void addGameScriptCommands(HeadlessRunner& runner);

// Tools: "stonelight NAME args..."; a tool that is not known returns -1.
int runTool(const std::string& name, const std::vector<std::string>& args);
int runPathQuery(const std::vector<std::string>& args);   // app/tools/PathQueryTool.cpp
int runCheckLevel(const std::vector<std::string>& args);  // app/tools/CheckLevelTool.cpp
int runSaveDump(const std::vector<std::string>& args);    // app/tools/SaveTools.cpp
int runSaveWrite(const std::vector<std::string>& args);   // app/tools/SaveTools.cpp
int runSaveChurn(const std::vector<std::string>& args);   // app/tools/SaveChurn.cpp
int runSoak(const std::vector<std::string>& args);        // app/tools/Soak.cpp

}  // namespace sl
