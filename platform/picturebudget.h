#pragma once
// The bound on the decoded pictures one gallery holds together, whether the
// gallery pane or state mode reads it: a hostile data folder (one huge
// picture under many names) cannot take more. The pictures past it are left
// out and named to the user once.
#include "platform/monobitmap.h"

#include <cstddef>
#include <string>

namespace plat {

class PictureBudget
{
  public:
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

    explicit PictureBudget(std::size_t bound = kMaxBytes) : m_bound(bound) {}

    // What a decoded picture holds; none for null.
    static std::size_t Bytes(const MonoBitmap* picture);

    // True when bytes more fit and are counted; false, with file counted
    // as left out, when they do not.
    bool Admit(std::size_t bytes, const std::string& file);
    // Message IDS_GAL_PICTURES_LEFT_OUT when anything was left out.
    void ReportLeftOut() const;
    int LeftOut() const { return m_leftOut; }

  private:
    static constexpr int kNamed = 20;
    std::size_t m_bound;
    std::size_t m_used = 0;
    int m_leftOut = 0;
    std::string m_names;
};

} // namespace plat
