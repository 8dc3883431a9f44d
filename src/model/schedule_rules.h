// The schedule rules: on which dates a reminder occurs, its next active date
// and whether an early Pre-Minder falls on today. Pure: they read the schedule
// fields and `fired`, never change the reminder and never read the clock.
//
// [SECTION] Occurrence
// [SECTION] Early Pre-Minder
#pragma once

#include <cstdint>
#include <optional>

#include "model/reminder.h"

namespace pingwick {

//-----------------------------------------------------------------------------
// [SECTION] Occurrence
//-----------------------------------------------------------------------------

// True when the reminder occurs on `date`. Ignores `disabled`, `time_kind` and
// the time of day; callers test `disabled` themselves.
bool occurs_on(const Reminder& reminder, Date date);

// The first of from + 1 ... from + 366 on which occurs_on holds; `from` itself
// is never returned. Works month by month instead of testing each day.
std::optional<Date> next_active_date(const Reminder& reminder, Date from);

// The same answer by its plain definition: occurs_on for each of the 366 days
// in turn. Kept as the yardstick the fast path is measured and tested against.
std::optional<Date> next_active_date_by_day(const Reminder& reminder, Date from);

//-----------------------------------------------------------------------------
// [SECTION] Early Pre-Minder
//-----------------------------------------------------------------------------

struct EarlyPreminder {
    bool due = false;        // a Pre-Minder for an occurrence on a later day falls on today
    std::int32_t minute = 0; // its minute of day
};

// Only At and AtFirstStartupOfDay reminders that are enabled and have a lead
// can have one. Leads reach at most 180 days, 52 weeks or 12 months ahead.
EarlyPreminder early_preminder(const Reminder& reminder, Date today);

} // namespace pingwick
