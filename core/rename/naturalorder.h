// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>

// The order in which a drop of files is listed: ascending, stable, case-insensitive, with runs of
// digits compared by their value, as the collator of the user's language gives it.
namespace NaturalOrder {

void sort(QStringList& texts);

// The same order from the collator's sort keys alone, for every text: what sort must agree with
// exactly (it takes a shorter road for most names).
void sortByCollator(QStringList& texts);

} // namespace NaturalOrder
