#pragma once

#include <QByteArray>
#include <QIODevice>

namespace common {

// A device that gathers what is written into blocks before it hands them
// to `target`: a file written piece by piece (a stream of XML, one line of
// a waypoint file after another) costs one write per block, not one per
// piece, and is never held whole. finish() writes the rest; whether every
// write went through is then ok().
class BufferedWriter : public QIODevice {
  public:
    explicit BufferedWriter(QIODevice& target, qsizetype blockSize = 1 << 20);
    bool finish();
    bool ok() const { return ok_; }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

  private:
    bool flushBlock();

    QIODevice& target_;
    qsizetype blockSize_;
    QByteArray block_;
    bool ok_ = true;
};

}  // namespace common
