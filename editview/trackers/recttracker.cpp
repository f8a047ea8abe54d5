/*
 * Runs one drag: a start call stores the start rectangle, each mouse event goes through Follow,
 * and release or cancel finishes in End. Follow builds the raw rectangle from the mouse, lets
 * AdjustRect change it and swaps the feedback. Drawing toggles, so a rectangle is drawn once to
 * show it and once more, unchanged, to remove it.
 */
#include "editview/trackers/recttracker.h"

#include <algorithm>
#include <cstdlib>

void CRectTracker::StartRubberBand(plat::Point point, bool allowInvert)
{
    m_rect = {point.x, point.y, point.x, point.y};
    m_rcStart = m_rect;
    m_mouse = point;
    m_grabOffset = {};
    m_move = false;
    m_allowInvert = allowInvert;
    m_feedbackShown = false;
    m_running = true;
}

// The dotted border counts as part of the rectangle.
bool CRectTracker::StartMove(plat::Point point, bool allowInvert)
{
    plat::Rect hit = m_rect;
    hit.NormalizeRect();
    hit.InflateRect(1, 1);
    // Set even on a miss, so that Result() then reports no change.
    m_rcStart = m_rect;
    m_mouse = point;
    if (!hit.PtInRect(point))
        return false;
    m_grabOffset = {point.x - m_rect.left, point.y - m_rect.top};
    m_size = m_rect.GetSize();
    m_move = true;
    m_allowInvert = allowInvert;
    m_feedbackShown = false;
    m_running = true;
    return true;
}

void CRectTracker::MouseMove(plat::Point point, bool shift)
{
    if (m_running)
        Follow(point, shift, false);
}

void CRectTracker::ButtonUp(plat::Point point, bool shift)
{
    if (!m_running)
        return;
    Follow(point, shift, true);
    End();
}

void CRectTracker::Cancel()
{
    if (!m_running)
        return;
    // m_rect is still the drawn rectangle here; restoring it first would toggle the wrong figures.
    if (m_feedbackShown)
        DrawTrackerRect(m_rect);
    m_feedbackShown = false;
    m_rect = m_rcStart;
    End();
}

void CRectTracker::End()
{
    // A drag whose feedback never showed ends where it started.
    if (!m_feedbackShown)
        m_rect = m_rcStart;
    m_feedbackShown = false;
    m_running = false;
}

// The old feedback goes before the new one shows; at the release only the
// old one goes.
void CRectTracker::Follow(plat::Point point, bool shift, bool final)
{
    m_mouse = point;
    const plat::Rect old = m_rect;
    if (m_move) {
        m_rect = plat::Rect::FromPointSize({point.x - m_grabOffset.x, point.y - m_grabOffset.y}, m_size);
    } else {
        m_rect.right = point.x;
        m_rect.bottom = point.y;
    }
    AdjustRect(shift);
    // Compared after the adjustment, so mouse steps within one snap position redraw nothing.
    const bool changed = !(old == m_rect);
    if (changed || final) {
        if (m_feedbackShown)
            DrawTrackerRect(old);
        // A release leaves the flag as it was, though the figures are gone: End reads it to keep
        // or restore m_rect.
        if (!final)
            m_feedbackShown = true;
    }
    if (!final && changed)
        DrawTrackerRect(m_rect);
}

void CRectTracker::AdjustRect(bool /*shift*/)
{
    AdjustMinimumSize();
}

// Too small a band grows from its anchor the way it was dragged.
void CRectTracker::AdjustMinimumSize()
{
    if (m_move)
        return;
    const auto keep = [this](int anchor, int& moving, int minimum) {
        const int size = moving - anchor;
        const int magnitude = m_allowInvert ? std::abs(size) : size;
        if (magnitude < minimum) {
            // From anchor 100 to 97 with minimum 8, inverting gives sign -1 and 92; without it -3
            // / -3 = 1 gives 108. Size 0 takes 1, which avoids dividing by zero.
            const int sign = magnitude != 0 ? size / magnitude : 1;
            moving = anchor + sign * minimum;
        }
    };
    keep(m_rect.left, m_rect.right, m_sizeMin.cx);
    keep(m_rect.top, m_rect.bottom, m_sizeMin.cy);
}

void CRectTracker::DrawTrackerRect(const plat::Rect& rc)
{
    for (FeedbackFigure& figure : Figures(rc)) {
        if (m_feedback)
            m_feedback(figure);
        // Figures are matched by equality, so two equal ones in a single call cancel out.
        const auto shown = std::find(m_shown.begin(), m_shown.end(), figure);
        if (shown != m_shown.end())
            m_shown.erase(shown);
        else
            m_shown.push_back(std::move(figure));
    }
}
