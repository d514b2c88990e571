// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/system_error.h"

#include <locale.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace simulator {
namespace {

// The errors that writing out, to a terminal, a pipe or a file, can meet.
struct NamedError {
    int error_number;
    std::string_view text;
};
constexpr NamedError kNamedErrors[] = {
    {ENOSPC, "plus de place sur le disque"}, {EDQUOT, "quota de disque dépassé"},
    {EFBIG, "fichier trop grand"},           {EROFS, "système de fichiers en lecture seule"},
    {EACCES, "permission refusée"},          {EPERM, "opération non permise"},
    {EPIPE, "tube fermé par le lecteur"},    {EIO, "erreur d'entrée-sortie"},
    {ENOMEM, "mémoire insuffisante"},
};

// The user's choice of message language, as the C library reads it.
std::string_view MessagesLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') {
            return value;
        }
    }
    return {};
}

// The system's French wording of an error, or its untranslated one where
// no French translation is installed. The messages of the user's French
// locale (fr_CA, fr_BE, ...) when it is one, those of France otherwise;
// UTF-8 characters whatever the user's locale, like the programs' own.
std::string SystemWording(int error_number) {
    const std::string_view user = MessagesLocaleName();
    const std::string messages =
        user.starts_with("fr") ? std::string(user) : std::string("fr_FR.UTF-8");
    locale_t characters = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (characters == static_cast<locale_t>(0)) {
        return std::strerror(error_number);
    }
    locale_t french = newlocale(LC_MESSAGES_MASK, messages.c_str(), characters);
    if (french == static_cast<locale_t>(0)) {
        french = newlocale(LC_MESSAGES_MASK, "fr_FR.UTF-8", characters);
    }
    if (french == static_cast<locale_t>(0)) {
        freelocale(characters);
        return std::strerror(error_number);
    }
    std::string text = strerror_l(error_number, french);
    freelocale(french);
    return text;
}

}  // namespace

std::string SystemErrorText(int error_number) {
    for (const NamedError& named : kNamedErrors) {
        if (named.error_number == error_number) {
            return std::string(named.text);
        }
    }
    std::string text = SystemWording(error_number);
    // "Erreur d'entrée/sortie" reads as the middle of a sentence.
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    }
    return text;
}

}  // namespace simulator
