// Counts the clipped samples of a recorded mix: raw signed 16-bit little-endian
// interleaved stereo at 44.1 kHz, as SDL's disk audio driver writes it.
//
//   crumb-sound-clips FILE
//
// One line: "sound seconds=S clipped_samples=N clipped_seconds=C worst_second=W
// rms_dbfs=R peak_dbfs=P" (a sample at either end of the range counts as clipped;
// seconds with nothing louder than -60 dB are left out of the loudness).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: crumb-sound-clips FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "crumb-sound-clips: cannot read %s\n", argv[1]);
        return 1;
    }
    constexpr long kSamplesPerSecond = 44100 * 2;
    std::vector<std::int16_t> second(kSamplesPerSecond);
    long seconds = 0, clipped = 0, clipped_seconds = 0, worst = 0, loud_seconds = 0, total = 0;
    double loud_power = 0;
    int peak = 0;
    while (in) {
        in.read(reinterpret_cast<char*>(second.data()),
                static_cast<std::streamsize>(second.size() * sizeof(std::int16_t)));
        const long n = static_cast<long>(in.gcount()) / 2;
        if (n <= 0) break;
        total += n;
        ++seconds;
        long clips = 0;
        double power = 0;
        for (long i = 0; i < n; ++i) {
            const int s =
                second[static_cast<std::size_t>(i)];  // the file is little-endian, as is the host
            if (s >= 32767 || s <= -32768) ++clips;
            peak = std::max(peak, std::abs(s));
            power += static_cast<double>(s) * s;
        }
        power /= static_cast<double>(n) * 32768.0 * 32768.0;
        if (power > 1e-6) loud_power += power, ++loud_seconds;
        clipped += clips;
        if (clips) ++clipped_seconds;
        worst = std::max(worst, clips);
    }
    const double rms_db =
        loud_seconds ? 10 * std::log10(loud_power / static_cast<double>(loud_seconds)) : -120;
    const double peak_db = peak ? 20 * std::log10(peak / 32768.0) : -120;
    std::printf(
        "sound seconds=%.1f clipped_samples=%ld clipped_seconds=%ld worst_second=%ld rms_dbfs=%.1f "
        "peak_dbfs=%.1f\n",
        static_cast<double>(total) / kSamplesPerSecond, clipped, clipped_seconds, worst, rms_db,
        peak_db);
    return 0;
}
