// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "jsonlines.h"

#include <QString>
#include <QStringList>
#include <functional>

// A command's work on every input (each operand, or without operands every line of standard input,
// read as forEachInput reads them) spread over several threads, with what each input gives written
// out in the order of the inputs. Standard input is taken as it comes: lines are handed out as soon
// as they arrive, the output of a batch of them is written as soon as it and every batch before it
// are done, and only a bounded number of batches are in flight, so that a long stream is never held
// whole in memory and a slow one is answered line by line.
namespace ParallelLines {

struct Settings
{
    // The threads that do the work; with 1, everything runs on the calling thread.
    int threads = 1;
    // The most inputs a thread takes at once: many for quick work, one for slow work (a probe).
    qsizetype inputsPerBatch = 256;
};

// Appends what one input gives to out. Runs on several threads at once.
using Work = std::function<void(const QString& input, JsonLines& out)>;

// False, after a message on standard error, when standard input could not be read. Stops early,
// leaving the rest unread, once the output could not be written (StandardOutput::failed()).
bool run(const QStringList& operands, const Settings& settings, const Work& work);

} // namespace ParallelLines
