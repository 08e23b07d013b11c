// Data-folder resolution and crash-safe file writes (POSIX calls for fsync).
#include "store/data_folder.h"
#include "store/persist_hook.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "store/quoted_path.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

std::string ErrnoText(int err) {
    return std::generic_category().message(err);
}

// Value of an environment variable; empty when unset.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

fs::path HomeFolder() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    // No HOME (some service launchers): fall back to the account's home.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

bool WriteAll(int fd, const std::string& data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes a finished rename survive a power cut; failures here are harmless for
// consistency, so they are not reported.
void SyncFolder(const fs::path& folder) {
    int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

fs::path DefaultDataFolder() {
    fs::path xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.is_absolute()) return xdg / "stormsuit";
    return HomeFolder() / ".local" / "share" / "stormsuit";
}

bool EnsureWritable(const fs::path& folder, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error)
            *error = "The data folder " + QuotedPath(folder) + " is not usable: " + why + ".";
        return false;
    };
    if (folder.empty()) return fail("no folder was given");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return fail(ec.message());
    if (!fs::is_directory(folder, ec)) return fail("it is not a folder");

    // Permission bits say little when running as root or on odd file systems:
    // really create a file.
    std::string probe = (folder / ".write-test-XXXXXX").string();
    int fd = mkstemp(probe.data());
    if (fd < 0) return fail(ErrnoText(errno));
    close(fd);
    unlink(probe.c_str());
    return true;
}

bool WriteFileAtomically(const fs::path& path, const std::string& contents, std::string* error) {
    auto fail = [&](const std::string& what, int err) {
        if (error)
            *error = "Cannot write " + QuotedPath(path) + ": " + what + ": " + ErrnoText(err) + ".";
        return false;
    };
    if (!path.has_filename()) return fail("no file name", EINVAL);

    // Hidden and ending in .tmp, so a leftover from a crash is easy to tell
    // apart from real data files.
    const fs::path folder = path.parent_path();
    std::string temp = (folder / ("." + path.filename().string() + "-XXXXXX.tmp")).string();
    int fd = mkstemps(temp.data(), 4);
    if (fd < 0) return fail("cannot create a temporary file", errno);

    bool ok = fchmod(fd, 0644) == 0 && WriteAll(fd, contents) && fsync(fd) == 0;
    int err = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        unlink(temp.c_str());
        return fail("writing failed", err);
    }
    SyncFolder(folder);
    NotifyPersisted();
    return true;
}

bool ReadDataFile(const fs::path& path, std::size_t maxBytes, std::string& text,
                  std::string* error) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::is_regular_file(st)) {
        *error = QuotedPath(path) + " is not a regular file";
        return false;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > maxBytes) {
        *error = QuotedPath(path) + " is larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = QuotedPath(path) + " cannot be read";
        return false;
    }
    // No more than the size seen, should the file grow meanwhile.
    text.assign(std::size_t(size), '\0');
    in.read(text.data(), std::streamsize(size));
    text.resize(std::size_t(in.gcount()));
    return true;
}

std::vector<fs::path> ListFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError)) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace eng
