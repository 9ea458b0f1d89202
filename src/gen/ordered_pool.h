// Runs one job per index on worker threads, ahead of the caller, and hands the results back
// strictly in index order: the caller sees what a one-by-one loop would see, sooner.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace sheetgen::gen {

template <class T>
class OrderedPool {
 public:
  using Job = std::function<T(std::size_t index)>;
  // True for a result after which no later index is started (the run ends there).
  using Stop = std::function<bool(const T& result)>;

  // `workers` threads (at least one is tried) each run the next index not yet started as soon
  // as they are free, staying at most `ahead` results beyond those the caller has taken. Without
  // a thread the caller's own thread runs each job in next().
  // REQUIRES: job and stop are safe to call from several threads at once.
  OrderedPool(std::size_t count, Job job, Stop stop, std::size_t workers, std::size_t ahead)
      : job_(std::move(job)),
        stop_(std::move(stop)),
        count_(count),
        window_(std::max<std::size_t>(workers, 1) + ahead),
        results_(count),
        lastToStart_(count) {
    for (std::size_t i = 0; i < std::max<std::size_t>(workers, 1); ++i) {
      try {
        threads_.emplace_back([this] { work(); });
      } catch (const std::system_error&) {
        break;
      }
    }
  }

  // Starts nothing more and waits for the jobs under way.
  ~OrderedPool() {
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }
  OrderedPool(const OrderedPool&) = delete;
  OrderedPool& operator=(const OrderedPool&) = delete;

  // The next result in index order. REQUIRES: fewer calls than `count`. After a result that
  // ended the run, a caller that goes on gets each later index run on its own thread.
  T next() {
    std::unique_lock lock(mutex_);
    const std::size_t index = taken_++;
    if (threads_.empty() || index >= started_) {  // no worker, or none will start it any more
      started_ = std::max(started_, index + 1);
      lock.unlock();
      T result = job_(index);
      if (stop_ && stop_(result)) {
        lock.lock();
        lastToStart_ = std::min(lastToStart_, index);
      }
      return result;
    }
    changed_.wait(lock, [&] { return results_[index].has_value(); });
    T result = std::move(*results_[index]);
    results_[index].reset();
    changed_.notify_all();
    return result;
  }

 private:
  bool mayStart() const {
    return started_ < count_ && started_ <= lastToStart_ && started_ < taken_ + window_;
  }

  void work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return closing_ || mayStart() || started_ >= count_; });
      if (closing_ || !mayStart()) return;
      const std::size_t index = started_++;
      lock.unlock();
      T result = job_(index);
      const bool stops = stop_ && stop_(result);
      lock.lock();
      if (stops) lastToStart_ = std::min(lastToStart_, index);
      results_[index] = std::move(result);
      changed_.notify_all();
    }
  }

  Job job_;
  Stop stop_;
  std::size_t count_;
  std::size_t window_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::optional<T>> results_;  // by index
  std::size_t started_ = 0;                // jobs handed to a worker
  std::size_t taken_ = 0;                  // results handed to the caller
  std::size_t lastToStart_;                // the first index that stopped the run, once one did
  bool closing_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace sheetgen::gen
