#pragma once

#include <QByteArray>
#include <QString>

/// Runs AtomicFile::write(path, content) in a child process that is killed
/// as it is about to cut the file to its new length: a rewrite in place (a
/// hard-linked file) stopped after the new bytes went over the old ones,
/// with what the writer keeps for the next start beside it. True when the
/// child was killed there.
bool writeKilledBeforeCut(const QString &path, const QByteArray &content);
