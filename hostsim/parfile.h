#pragma once
// The parameter file: a header naming its mode, then the tool stamp and the
// text tables, then the tree between "root {" and "}", one node per line.
//
//   #DPS 1 byte                      (or "#DPS 1 text": CRLF line ends)
//   tool "<tool>" "<version>" <seconds> <millis> "<error file>"
//   text <dir> <num> "<bytes>"
//   unitext <dir> <num> "<UTF-16 text as UTF-8>"
//   dir <dir>                        (an empty directory of universal texts)
//   root {
//     list <class> [@label] {        listh: a list with a head record
//     struc <sid> <class> [@label] { a record with a structure id
//     rec <class> [@label] {         a record without one
//     int [@label] <value>           bool 0|1, bytes <n> <hex>|-, tref <dir> <num>,
//     tnum [@label] <num>, str [@label] "<bytes>"
//   }
//
// '#' lines and blank lines may stand anywhere after the header. The reader
// is bounded by the limits below; the writer refuses a tree it could not read
// back.
#include "hostapi/parset.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace hostsim {

struct ParFileLimits
{
    static constexpr std::size_t kMaxFileBytes = 16u << 20;
    static constexpr std::size_t kMaxBlock = 1u << 20;
    static constexpr std::size_t kMaxLine = 2 * kMaxBlock + 256;
    static constexpr int kMaxDepth = 64;
    static constexpr std::size_t kMaxNodes = 2'000'000;
};

// Fills the (empty) set; throws CParSetError with the line of the fault.
void ParseParFile(std::string_view data, ParFileMode mode, CPSet& set);
// Throws CParSetError when the set exceeds the limits.
std::string FormatParFile(const CPSet& set, ParFileMode mode);

} // namespace hostsim
