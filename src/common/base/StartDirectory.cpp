#include "base/StartDirectory.h"

#include <cstdlib>
#include <filesystem>

namespace lumetra {
namespace {

namespace fs = std::filesystem;

bool sameDirectory(const Path& a, const Path& b) {
    std::error_code ec;
    const bool same = fs::equivalent(a, b, ec);
    return !ec && same;
}

}  // namespace

Path workingDirectoryFor(StartProgram program, const Path& current, const Path& home) {
    const bool web = program == StartProgram::LumetraWeb;
    if (home.empty() || !sameDirectory(current, home)) return current;
    // A settings file in the home folder says the user keeps the plant there.
    if (fileExists(findFileNoCase(current, web ? "LUMWEB.INI" : "LUMETRA.INI"))) return current;
    const Path folder = home / "Lumetra";
    return web ? folder / "Web" : folder;
}

Path enterWorkingDirectory(StartProgram program) {
    const Path current = currentDirectory();
    const char* home = std::getenv("HOME");
    const Path chosen = workingDirectoryFor(program, current, home ? Path(home) : Path());
    if (chosen == current) return current;
    std::error_code ec;
    fs::create_directories(program == StartProgram::Lumetra ? chosen / "DATA" : chosen, ec);
    fs::current_path(chosen, ec);
    // Where it cannot be made or entered, the start directory serves as before.
    return ec ? current : currentDirectory();
}

}  // namespace lumetra
