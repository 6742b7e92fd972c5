#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

/// The text as it is typed, kept in the user's state folder so that a
/// program that is killed, or a machine that loses power, loses at most the
/// last seconds of typing. The file holds a short header (when the text was
/// taken, what the data file held then, the length of the base), the base
/// and the text in UTF-8.
namespace RecoveryFile {

struct Content {
    QString text;
    /// When the text was taken from the window.
    QDateTime typedUntil;
    /// The data file's DiskVersion fingerprint when the text was taken: the
    /// version the text was typed over.
    QByteArray dataFile;
    /// The text the window grew from when the text was taken (what it last
    /// loaded, saved or took in): the base a restore merges the data file's
    /// later changes against. None in files of older runs.
    std::optional<QString> base;
};

/// The largest recovery file read back: far above any text the window takes.
constexpr qint64 MaxBytes = qint64(64) << 20;

QByteArray encode(const Content &content);
/// nullopt when bytes is not a recovery file.
std::optional<Content> decode(const QByteArray &bytes);

/// Writes content whole to path (its folder made for the user alone);
/// throws PlatformError. Safe from any thread.
void write(const QString &path, const Content &content);
/// The recovery file at path; nullopt when there is none or it is damaged.
std::optional<Content> read(const QString &path);

} // namespace RecoveryFile
