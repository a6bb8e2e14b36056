#include "backend/sdl/bounded_read.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace crumb::sdl {

std::optional<std::string> read_at_most(const std::string& path, std::size_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The size on disk is a first guess only: the file may change as it is read.
    std::error_code ec;
    const std::uintmax_t on_disk = std::filesystem::file_size(path, ec);
    const std::size_t first =
        ec ? std::size_t{1} << 16
           : static_cast<std::size_t>(std::min<std::uintmax_t>(on_disk, limit));
    std::string bytes(first + 1, '\0');
    std::size_t have = 0;
    while (true) {
        in.read(bytes.data() + have, static_cast<std::streamsize>(bytes.size() - have));
        have += static_cast<std::size_t>(in.gcount());
        if (!in || have > limit) break;
        bytes.resize(std::min(bytes.size() * 2, limit + 1));
    }
    bytes.resize(have);
    return bytes;
}

}  // namespace crumb::sdl
