// SPDX-License-Identifier: GPL-3.0-or-later
// The notebook's file on the desktop: written whole beside the old one, then
// renamed over it. Apart from the rest of the notebook, so that the page's
// module, which keeps its notebook in the browser, links no file calls.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "core/notebook.h"
#include "core/system_error.h"

namespace simulator::notebook {
namespace {

std::string Failure(std::string_view what, int error) {
    return std::string(what) + " (" + SystemErrorText(error) + ")";
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string StoredFileName(const GroupKey& key) {
    // Digits padded by hand: printf would bring the C library's whole
    // formatter, floating point included, into the page's module.
    const auto padded = [](int value, std::size_t width) {
        std::string digits = std::to_string(value);
        return std::string(digits.size() < width ? width - digits.size() : 0, '0') + digits;
    };
    const CivilTime& t = key.start;
    const std::string start = padded(t.year, 4) + padded(t.month, 2) + padded(t.day, 2) + "-" +
                              padded(t.hour, 2) + padded(t.minute, 2) + padded(t.second, 2);
    return "releve-graine-" + std::to_string(key.seed) + "-" + start + ".csv";
}

std::string SaveAtomically(const std::string& path, std::string_view content) {
    const std::string fresh = path + ".nouveau";
    const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Failure("création de " + fresh + " impossible", errno);
    }
    if (!WriteAll(fd, content) || fsync(fd) != 0) {
        const int error = errno;
        close(fd);
        unlink(fresh.c_str());
        return Failure("écriture de " + fresh + " impossible", error);
    }
    if (close(fd) != 0) {
        const int error = errno;
        unlink(fresh.c_str());
        return Failure("écriture de " + fresh + " impossible", error);
    }
    if (rename(fresh.c_str(), path.c_str()) != 0) {
        const int error = errno;
        unlink(fresh.c_str());
        return Failure("remplacement de " + path + " impossible", error);
    }
    // The rename itself reaches the disc with its folder.
    const int folder = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return {};
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            close(fd);
            return got == 0 ? std::optional<std::string>(std::move(content)) : std::nullopt;
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace simulator::notebook
