/*
 * Uses the numbers in the file names as the album's only record: each call lists the folder again
 * and nothing is remembered between calls. next_picture deletes old pictures and hands back a
 * path, but the caller writes the picture there, so two calls without a write between them can
 * return the same path. png_size stands apart and reads just the first 24 bytes of a file.
 */
#include "engine/store/album.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace crumb::album {

namespace fs = std::filesystem;

namespace {
// The number of an album picture's name "STEM-NNNNNN.png", or -1.
long number_of(const fs::path& p, std::string_view stem) {
    const std::string name = p.filename().string();
    const std::string head = std::string(stem) + "-";
    if (!name.starts_with(head) || !name.ends_with(".png")) return -1;
    // The head ends in a dash and ".png" has none, so the two cannot overlap and the length never
    // wraps; "cake-.png" leaves no digits and gives -1.
    const std::string_view digits(name.data() + head.size(), name.size() - head.size() - 4);
    long n = -1;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return ec == std::errc() && end == digits.data() + digits.size() && !digits.empty() ? n : -1;
}

std::vector<std::pair<long, fs::path>> numbered(const fs::path& folder, std::string_view stem) {
    std::vector<std::pair<long, fs::path>> out;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list, and an error on the way ends the list
    // early.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (!it->is_regular_file(kind)) continue;
        if (long n = number_of(it->path(), stem); n >= 0) out.emplace_back(n, it->path());
    }
    // By number before path, so 1000000 comes after 999999, which sorting by text would turn
    // round.
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

std::vector<fs::path> pictures(const fs::path& folder, std::string_view stem) {
    std::vector<fs::path> out;
    for (auto& entry : numbered(folder, stem)) out.push_back(entry.second);
    return out;
}

std::optional<fs::path> next_picture(const fs::path& folder, std::string_view stem, int newest,
                                     std::string& problem) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        problem = "cannot make the folder " + folder.string() + (ec ? ": " + ec.message() : "");
        return std::nullopt;
    }
    auto have = numbered(folder, stem);
    const long next = have.empty() ? 1 : have.back().first + 1;
    // Room for the new one: the oldest go first. One that will not go is left.
    const std::size_t keep_before = static_cast<std::size_t>(std::max(0, newest - 1));
    // With 5 pictures and `newest` 3, keep_before is 2 and the first 3 go, which leaves room for
    // one.
    for (std::size_t i = 0; have.size() - i > keep_before; ++i) fs::remove(have[i].second, ec);
    char name[64];
    std::snprintf(name, sizeof name, "%.*s-%06ld.png", static_cast<int>(stem.size()), stem.data(),
                  next);
    return folder / name;
}

bool png_size(const fs::path& file, int& width, int& height) {
    // The signature, then the IHDR chunk: its width and height, big-endian.
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head) ||
        std::string_view(reinterpret_cast<const char*>(head + 12), 4) != "IHDR")
        return false;
    // Where long has 32 bits, a set top bit gives a negative number, and elsewhere one above
    // 16384; the range test below turns both away.
    auto be = [&](int at) {
        return static_cast<long>(head[at]) << 24 | static_cast<long>(head[at + 1]) << 16 |
               static_cast<long>(head[at + 2]) << 8 | static_cast<long>(head[at + 3]);
    };
    const long w = be(16), h = be(20);
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace crumb::album
