#pragma once
// The one folder below which the game writes the files a run asks for (the
// pictures of `shot` lines and --screenshot): `--shots DIR`, else the working
// folder. A name is a relative path with no ".." in it; nothing it names is
// followed out of the folder, not even by a symbolic link placed inside it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace crumb {

class OutputFolder {
public:
    // An empty folder is the working folder.
    explicit OutputFolder(std::filesystem::path dir = {}) : m_dir(std::move(dir)) {}

    // Why `name` cannot be written below the folder, e.g. "an absolute path", or nothing.
    static std::optional<std::string> refusal(std::string_view name);

    // Opens `name` for writing (made, or emptied), making the output folder and the
    // folders on the way;
    // the file descriptor, or -1 with the reason in `problem`.
    int open(std::string_view name, std::string& problem) const;

    // Where `name` lands, for messages.
    std::string where(std::string_view name) const;

private:
    std::filesystem::path m_dir;
};

}  // namespace crumb
