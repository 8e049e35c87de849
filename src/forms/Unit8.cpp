// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/Unit8.h"

namespace quorlin {

QString ObstacleCardText;
TForm8 *Form8 = nullptr;

QString drawObstacleCard() { return drawAndKeep(obstacleDeck(), ObstacleCardText); }

// FormCreate calls this draw on each creation of the window, so every opening shows a new card.
TForm8::TForm8() : CardResultWindow(QStringLiteral("TForm8"), drawObstacleCard) {}

} // namespace quorlin
