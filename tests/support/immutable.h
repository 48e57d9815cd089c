// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Sets (+i) or removes (-i) the immutable attribute with chattr; false when that is not allowed
// here (not root, or a file system without the attribute).
bool chattr(const QString& flag, const QString& path);
