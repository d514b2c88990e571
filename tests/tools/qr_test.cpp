// SPDX-License-Identifier: GPL-3.0-or-later
// The QR codes, read back by a decoder of their own (zbarimg, from
// zbar-tools): the codes alone, and printed on a browser group's sheet
// (drawn by rsvg-convert). Without those programs the tests are skipped.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/clock_instant.h"
#include "tools/jupiter-ephem/options.h"
#include "tools/jupiter-ephem/qr.h"
#include "tools/jupiter-ephem/solution.h"

extern char** environ;

namespace ephem {
namespace {

struct Ran {
    int status = -1;
    std::string out;
};

// `words` run without a shell, found on PATH; their standard output.
Ran RunProgram(std::vector<std::string> words) {
    int out[2];
    if (pipe(out) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    Ran ran;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        ran.out.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        ran.status = WEXITSTATUS(status);
    }
    return ran;
}

bool Have(const char* program) {
    return RunProgram({program, "--version"}).status == 0;
}

std::filesystem::path Scratch(const std::string& name) {
    return std::filesystem::path(testing::TempDir()) / name;
}

// The text zbarimg reads in a picture, without its line end.
std::string Decoded(const std::filesystem::path& picture) {
    Ran ran = RunProgram({"zbarimg", "--raw", "-q", picture.string()});
    if (!ran.out.empty() && ran.out.back() == '\n') {
        ran.out.pop_back();
    }
    return ran.out;
}

// The code as a grey picture, 4 pixels a module, with the standard's quiet
// zone of 4 modules.
void WritePicture(const QrCode& code, const std::filesystem::path& file) {
    constexpr int kScale = 4;
    constexpr int kQuiet = 4;
    const int side = (code.size + 2 * kQuiet) * kScale;
    std::ofstream out(file, std::ios::binary);
    out << "P5\n" << side << " " << side << "\n255\n";
    for (int py = 0; py < side; ++py) {
        for (int px = 0; px < side; ++px) {
            const int x = px / kScale - kQuiet;
            const int y = py / kScale - kQuiet;
            const bool inside = x >= 0 && y >= 0 && x < code.size && y < code.size;
            out.put(inside && code.Dark(x, y) ? '\0' : static_cast<char>(255));
        }
    }
}

TEST(QrCode, EachVersionReadsBackAsItsText) {
    if (!Have("zbarimg")) {
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    }
    const std::string address =
        "https://ent.ecole.example/jupiter/jupiter.html?date=2026-03-20T21%3A00&seed=";
    // Versions 1 and 2 (one block), 5 and 6 (two and four), 7 (the version
    // blocks), 8 and 9 (blocks of two lengths), 10 (a 16-bit count) at its
    // last byte.
    const struct {
        std::string text;
        int size;
    } kCases[] = {
        {"https://a.fr/", 21},
        {"https://ent.example/j.html", 25},
        {address + "2", 37},
        {address + "2&day-steps=", 41},
        {address + "2&day-steps=&zoom=1&" + std::string(25, 'x'), 45},
        {address + std::string(70, '7'), 49},
        {address + std::string(100, '9'), 53},
        {address + std::string(213 - address.size(), 'z'), 57},
    };
    for (const auto& [text, size] : kCases) {
        SCOPED_TRACE(text);
        const std::optional<QrCode> code = EncodeQr(text);
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(code->size, size);
        const std::filesystem::path picture = Scratch("code.pgm");
        WritePicture(*code, picture);
        EXPECT_EQ(Decoded(picture), text);
    }
    EXPECT_FALSE(EncodeQr(std::string(214, 'a')).has_value());
}

Config SheetOf(std::string address) {
    Config config;
    config.from_seconds = simulator::ToSeconds({2026, 3, 20, 21, 0, 0});
    config.count = 33;
    config.weather_seed = 2;
    config.format = OutputFormat::kSheet;
    config.address = std::move(address);
    return config;
}

// A tablet's camera reads the address from the printed sheet; an address
// only this computer can open (file://) gets no code.
TEST(QrCode, ABrowserGroupsSheetCarriesItsAddress) {
    const std::string address =
        "https://ent.ecole.example/jupiter.html?date=2026-03-20T21%3A00&seed=2&day-steps=&zoom=1";
    EXPECT_EQ(SvgSheet(SheetOf("file:///media/cle/jupiter.html?seed=2")).find("<path"),
              std::string::npos);
    const std::string sheet = SvgSheet(SheetOf(address));
    ASSERT_NE(sheet.find("<path"), std::string::npos);
    if (!Have("zbarimg") || !Have("rsvg-convert")) {
        GTEST_SKIP() << "zbarimg (zbar-tools) or rsvg-convert (librsvg2-bin) is not installed";
    }
    const std::filesystem::path svg = Scratch("fiche.svg");
    const std::filesystem::path png = Scratch("fiche.png");
    std::ofstream(svg, std::ios::binary) << sheet;
    ASSERT_EQ(RunProgram({"rsvg-convert", "-w", "1654", svg.string(), "-o", png.string()}).status,
              0);
    EXPECT_EQ(Decoded(png), address);
}

}  // namespace
}  // namespace ephem
