/*
 * Turns UTF-8 text into bytes of the current code page by way of a QString.
 */
#include "hostsim/hosttext.h"

#include "platform/codepage.h"

#include <QString>

namespace hostsim {

std::string Utf8ToCodePage(std::string_view utf8)
{
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    return plat::CodePage::Current().FromQString(text);
}

} // namespace hostsim
