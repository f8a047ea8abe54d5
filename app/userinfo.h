#pragma once
// The registered user and company that the system's user information holds
// for the maker's programs. A value that is missing or not a text is simply
// not there; nothing is reported.
#include <QSettings>
#include <QString>

#include <memory>
#include <optional>

struct UserInfo
{
    // The register gives each value a field of 128 bytes.
    static constexpr qsizetype kMaxLength = 127;

    std::optional<QString> name;
    std::optional<QString> company;
};

// The system-wide store that holds the user information, read only.
std::unique_ptr<QSettings> OpenUserInfo();
UserInfo ReadUserInfo(QSettings& store);
