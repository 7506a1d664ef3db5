#pragma once
// Turns a solver's headless script into one that also takes a screen shot every few game
// frames, so the run can be shown as a short animation.

#include <QByteArray>
#include <QString>

namespace pipoedit {

// Every `everyMs` milliseconds of waiting after the first wait a `shot` into `shotDir`
// (shot-00000.bmp, ...), at most `maxShots`; long waits are cut into pieces for it. The
// script's own dumps are left out.
QByteArray AddReplayShots(const QByteArray& script, const QString& shotDir, int everyMs, int maxShots);

}  // namespace pipoedit
