// The end-of-day report (DailyReportScreen): the world news, the enemy activity the stations saw and
// the stations' income. A click anywhere closes it.
#pragma once

#include "platform/form.h"
#include "world/daily_report.h"

namespace dm {

struct World;

class DailyReportScreen : public Form {
public:
    DailyReportScreen(World& w, const DailyReport& report);

    void FormPaint();
    void FormClick();

private:
    void PaintStations();
    void PaintNews();
    void PaintEnemyActivity();
    World& w_;
    const DailyReport& report_;
};

// Shows the report modally with its Tag the number of days passed.
void ShowDailyReportScreen(World& w, const DailyReport& report);

}  // namespace dm
