/*
 * Remembers a file's content as a size and a SHA-256 hash, and later compares the file on disk
 * with them. The two members m_known and m_hash hold three states: unknown, known without a hash
 * (no regular file) and known with one.
 */
#include "store/diskversion.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {

// Far above any text the window takes (its pastes stop at 1 MB): a larger
// file is never read whole.
constexpr qint64 MaxHashedBytes = qint64(64) << 20;

std::optional<QByteArray> contentHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file) || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return hash.result();
}

} // namespace

void DiskVersion::record(const QString &path)
{
    const QFileInfo info(path);
    m_size = info.size();
    if (!info.isFile()) {
        m_known = true;
        m_hash.reset();
        return;
    }
    // A file above the limit, or one that fails to read, has no hash and so stays unknown;
    // changedOutside() then reports any regular file there as changed.
    m_hash = m_size <= MaxHashedBytes ? contentHash(path) : std::nullopt;
    m_known = m_hash.has_value();
}

void DiskVersion::recordBytes(const QByteArray &bytes)
{
    m_size = bytes.size();
    m_hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    m_known = true;
}

bool DiskVersion::changedOutside(const QString &path) const
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    if (!m_known || !m_hash || info.size() != m_size)
        return true;
    // A failed read gives no value, which differs from the recorded hash, so it counts as changed.
    return contentHash(path) != m_hash;
}

QByteArray DiskVersion::fingerprint() const
{
    if (!m_known)
        return QByteArrayLiteral("unknown");
    if (!m_hash)
        return QByteArrayLiteral("none");
    return QByteArray::number(m_size) + ':' + m_hash->toHex();
}

QByteArray DiskVersion::fingerprintOf(const QString &path)
{
    DiskVersion now;
    now.record(path);
    return now.fingerprint();
}
