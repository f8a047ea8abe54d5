#include "app/commandline.h"

#include <algorithm>
#include <cctype>

CommandLine ReadCommandLine(const std::vector<std::string>& arguments)
{
    // The arguments as one line, as the host writes it.
    std::string line;
    for (std::size_t i = 0; i < arguments.size() && line.size() < kMaxCommandLineBytes; ++i) {
        if (i > 0)
            line += ' ';
        line.append(arguments[i], 0, kMaxCommandLineBytes - std::min(line.size(), kMaxCommandLineBytes));
    }
    CommandLine result;
    if (!line.empty()) {
        // Bytes from 0x80 on count as below 'a'.
        const unsigned char first = static_cast<unsigned char>(line.front());
        const char letter = first < 0x80 ? static_cast<char>(std::tolower(first)) : '\0';
        if (letter >= 'a' && letter <= 'l')
            result.language = letter;
    }
    result.wipeSettings = line.find('-') != std::string::npos;
    return result;
}
