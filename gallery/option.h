// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace gallery {

class GalleryOptions;

// The kind of an option decides how its value is stored, read back, given on the command
// line and edited in the window.
enum class OptionKind {
    Text,      // any text, kept as typed
    Folder,    // a folder path; absent from the settings, it is the desktop folder
    PixelSize, // text meant as whole pixels (pixelSize()); stored as typed, letters and all
    OnOff,     // stored as "1" or "0"; on only when it reads as the whole number 1
    Colour,    // a colour value, red in the low byte, stored as its decimal text
    Number,    // a whole number from `lowest` to `highest`
    Choice,    // one of `choices`, stored as its position in that list
};

// Text kinds hold a QString, OnOff a bool, the others an int.
using OptionValue = std::variant<bool, int, QString>;

// One gallery option, declared once: everything that stores, restores, offers or checks
// options loops over a table of these, so a new option is one row plus its behaviour.
struct Option
{
    const char *key; // the settings key; stored galleries are found by it, so it is exact
    OptionKind kind;
    OptionValue fallback; // the value when nothing is stored or given
    // The command-line option without its dashes; empty when the option is not offered there.
    const char *flag = "";
    // Choice: the names the command line takes, in stored order (the first is number 0).
    QStringList choices = {};
    int lowest = 0; // Number: the range; anything else stored gives the fallback
    int highest = 0;
    // Whether the value changes the pictures' bytes. A rebuild remakes a gallery's pictures
    // when the picture shape (pictureshape.h) of these options differs from the one they were
    // made with.
    bool shapesPictures = false;
    // How the option names itself in the picture shape; null gives "<key> <stored text>"
    // when the value is not the fallback. A row may leave its value to a neighbour's
    // text ("thumbnail 100x75" names both sizes) by returning an empty text.
    QString (*shapeText)(const GalleryOptions &options) = nullptr;
    // A size that no build uses while this on/off option is on is not checked either.
    const Option *unusedWhen = nullptr;

    QString keyText() const { return QString::fromLatin1(key); }
    QString flagText() const { return QString::fromLatin1(flag); }
    bool isOffered() const { return flag[0] != '\0'; }
};

// A set of options in the order the window restores them, the command line's usage lists
// them and the picture shape names them.
using OptionTable = std::vector<const Option *>;

} // namespace gallery
