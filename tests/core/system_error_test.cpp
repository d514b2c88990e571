// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/system_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace simulator {
namespace {

// Sets the user's language for messages for the life of the object.
class UserLocale {
  public:
    explicit UserLocale(const char* name) {
        if (const char* all = std::getenv("LC_ALL")) {
            saved_ = all;
        }
        setenv("LC_ALL", name, 1);
    }
    ~UserLocale() {
        if (saved_) {
            setenv("LC_ALL", saved_->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    }

  private:
    std::optional<std::string> saved_;
};

struct ErrorText {
    int error_number;
    const char* expected;
};

// The errors of writing out, in the programs' own words; any other in the
// system's French translation (Debian's libc-l10n), its capital lowered.
const ErrorText kErrorTexts[] = {
    {ENOSPC, "plus de place sur le disque"},
    {EACCES, "permission refusée"},
    {EPIPE, "tube fermé par le lecteur"},
    {EROFS, "système de fichiers en lecture seule"},
    {ENOENT, "aucun fichier ou dossier de ce type"},
    {ETIMEDOUT, "connexion terminée par expiration du délai d'attente"},
};

// The messages are French whatever language the user's account speaks.
TEST(SystemErrorText, FrenchWhateverTheUsersLocale) {
    for (const char* locale : {"C", "en_US.UTF-8", "fr_FR.UTF-8", "fr_CA.UTF-8"}) {
        const UserLocale user(locale);
        for (const ErrorText& error : kErrorTexts) {
            SCOPED_TRACE(testing::Message() << locale << ", " << std::strerror(error.error_number));
            EXPECT_EQ(SystemErrorText(error.error_number), error.expected);
        }
    }
}

}  // namespace
}  // namespace simulator
