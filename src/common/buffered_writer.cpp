/*
 * Pieces gather in one block, written to the target once full; without finish() a last partial
 * block is lost.
 */
#include "common/buffered_writer.h"

namespace common {

BufferedWriter::BufferedWriter(QIODevice& target, qsizetype blockSize)
    : target_(target), blockSize_(blockSize) {
    block_.reserve(blockSize);
    open(QIODevice::WriteOnly);
}

qint64 BufferedWriter::writeData(const char* data, qint64 size) {
    block_.append(data, qsizetype(size));
    if (block_.size() >= blockSize_ && !flushBlock()) {
        return -1;
    }
    return size;
}

bool BufferedWriter::flushBlock() {
    // After a failed or short write ok_ stays false: later blocks are dropped unwritten and
    // finish() returns false.
    if (ok_ && !block_.isEmpty()) {
        ok_ = target_.write(block_) == block_.size();
    }
    block_.resize(0);  // the capacity stays for the next block
    return ok_;
}

bool BufferedWriter::finish() {
    return flushBlock();
}

}  // namespace common
