// Makes the sample device again.
#include "hostsim/devhost/arguments.h"
#include "hostsim/devhost/commandtable.h"
#include "hostsim/sampledevice.h"

#include <iostream>

namespace devhost {

namespace {

int Sample(const std::vector<std::string>& words)
{
    // The third list holds options without a value, so in "sample --large out" the word out
    // remains the folder.
    Arguments args(words, {"--format", "--fonts"}, {"--large", "--unrouted-links"});
    const auto format = args.IntOption("--format", -1000, 1000);
    // Exactly one word is needed, the target folder. It is used as given and not replaced by
    // HostFolder() when it is missing.
    if (!args.Ok() || args.Words().size() != 1)
        return Usage("sample");
    hostsim::SampleOptions options;
    options.large = args.Flag("--large");
    options.unroutedLinks = args.Flag("--unrouted-links");
    options.parFileFormat = format.value_or(0);
    // The default font folder is fixed when devhost is built; --fonts replaces it for one run.
    const std::filesystem::path fonts = args.Option("--fonts").value_or(DE_SAMPLE_FONTS);
    std::string error;
    // The reason comes back in error and is printed here, once.
    if (!hostsim::WriteSampleDevice(args.Words()[0], fonts, options, error)) {
        std::cerr << "devhost: " << error << "\n";
        return kFailed;
    }
    return kOk;
}

const CommandRegistration kCommands{
    {"sample", "[--large] [--unrouted-links] [--format N] [--fonts FOLDER] FOLDER",
     "writes the sample device into FOLDER (fonts from the committed sample, or FOLDER); --large: 99 pages "
     "of 240 x 128 pixels for benchmarks; --unrouted-links: each level links one object to a data object "
     "it does not route, which a load clears",
     &Sample},
};

} // namespace

} // namespace devhost
