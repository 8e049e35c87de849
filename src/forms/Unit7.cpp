// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/Unit7.h"

namespace quorlin {

QString AngelCardText;
std::int32_t AngelDrawMark = 0;
TForm7 *Form7 = nullptr;

QString drawAngelCard()
{
    const QString card = drawAndKeep(angelDeck(), AngelCardText);
    // Set only after the draw returns, so a draw that throws leaves the mark unchanged.
    AngelDrawMark = 1;
    return card;
}

TForm7::TForm7() : CardResultWindow(QStringLiteral("TForm7"), drawAngelCard) {}

} // namespace quorlin
