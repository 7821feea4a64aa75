// Start-up of the editor against a bare wxWidgets frame: each program is
// started with ORVANTA_EXIT_AT_FIRST_PICTURE set, so that it ends at its
// first complete picture (platform/gui/FirstPicture.h), and timed from the
// start of its process to its end, both in elapsed time and in the processor
// time the process took (which a busy machine disturbs less). The two
// alternate, round after round, so that both see the same load on the
// machine; the medians and the medians of the rounds' quotients are printed.
// Run under a display (xvfb-run).
//
//   orvanta_startup_bench EDITOR SAMPLE_FILE BARE_FRAME [ROUNDS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

double Median(std::vector<double> values)
{
    const auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

std::string g_log;   // what the programs write, shown when one fails

// Seconds from the start of the program to its end, and the processor time
// it took (user and system); negative when it could not be started or did
// not end with status 0.
struct Times
{
    double wall = -1.0;
    double cpu = -1.0;
};

Times TimeToFirstPicture(const std::vector<std::string>& command)
{
    std::vector<char*> argv;
    for (const std::string& arg : command)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, g_log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    int status = 0;
    struct rusage usage {};
    if (spawned != 0 || wait4(pid, &status, 0, &usage) != pid) {
        std::fprintf(stderr, "%s cannot be started\n", argv[0]);
        return {};
    }
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s ended with status %d:\n", argv[0],
                     WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        std::ifstream log(g_log);
        std::cerr << log.rdbuf();
        return {};
    }
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
    return {std::chrono::duration<double>(end - start).count(),
            seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

// Both programs get a home of their own, the same for both and kept for the
// whole run, so that neither reads the user's settings and whatever they
// cache is there after the first start, as on a user's machine.
bool MakeHome(std::string& home)
{
    home = std::filesystem::temp_directory_path().string() + "/orvanta-startup-XXXXXX";
    if (mkdtemp(home.data()) == nullptr)
        return false;
    for (const char* sub : {"/config", "/cache", "/state", "/data"})
        std::filesystem::create_directory(home + sub);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
    setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    g_log = home + "/output.txt";
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s EDITOR SAMPLE_FILE BARE_FRAME [ROUNDS]\n", argv[0]);
        return 2;
    }
    const std::vector<std::string> editor = {argv[1], argv[2]};
    const std::vector<std::string> bare = {argv[3]};
    const int rounds = argc > 4 ? std::max(1, std::atoi(argv[4])) : 21;
    std::error_code exists;
    if (!std::filesystem::is_regular_file(argv[2], exists)) {
        std::fprintf(stderr, "%s: no such file\n", argv[2]);
        return 2;
    }
    std::string home;
    if (!MakeHome(home)) {
        std::fprintf(stderr, "no temporary folder\n");
        return 2;
    }
    setenv("ORVANTA_EXIT_AT_FIRST_PICTURE", "1", 1);

    int status = 0;
    // One start of each first: files the system caches are read from then on.
    if (TimeToFirstPicture(editor).wall < 0 || TimeToFirstPicture(bare).wall < 0) {
        status = 1;
    } else {
        std::vector<double> editorWall, bareWall, wallRatios, editorCpu, bareCpu, cpuRatios;
        for (int i = 0; i < rounds; ++i) {
            const bool editorFirst = i % 2 == 0;
            const Times first = TimeToFirstPicture(editorFirst ? editor : bare);
            const Times second = first.wall < 0 ? Times() : TimeToFirstPicture(editorFirst ? bare : editor);
            if (second.wall < 0) {
                status = 1;
                break;
            }
            const Times& e = editorFirst ? first : second;
            const Times& b = editorFirst ? second : first;
            editorWall.push_back(e.wall);
            bareWall.push_back(b.wall);
            wallRatios.push_back(e.wall / b.wall);
            editorCpu.push_back(e.cpu);
            bareCpu.push_back(b.cpu);
            cpuRatios.push_back(e.cpu / b.cpu);
        }
        if (status == 0) {
            const std::string file = std::filesystem::path(argv[2]).filename().string();
            std::printf("Start-up to the first complete picture, medians of %d interleaved rounds:\n"
                        "  %-34s %10s %10s\n",
                        rounds, "", "elapsed", "processor");
            std::printf("  %-34s %7.1f ms %7.1f ms\n", ("editor on " + file).c_str(),
                        Median(editorWall) * 1e3, Median(editorCpu) * 1e3);
            std::printf("  %-34s %7.1f ms %7.1f ms\n", "bare frame (menu bar, status bar)",
                        Median(bareWall) * 1e3, Median(bareCpu) * 1e3);
            std::printf("  %-34s %10.2f %10.2f\n", "ratio editor / bare frame", Median(wallRatios),
                        Median(cpuRatios));
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    return status;
}
