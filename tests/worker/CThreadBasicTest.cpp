/*
 * Runs a small CThreadBasic subclass on its real thread to check the base's contract: pushed codes
 * are taken in order, an idle worker sleeps until woken instead of spinning, a polling worker
 * steps at the interval given to StartWorker, and StopWorker gives up after its time limit while a
 * step blocks, leaving JoinWorker to wait for that step. The worker's queue wakes it on every
 * push, and IdleUntilWoken tells the base when it may sleep.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "WaitUntil.h"
#include "worker/CThreadBasic.h"
#include "worker/JobQueue.h"

namespace vellomir {
namespace {

using namespace std::chrono_literals;

// A worker that takes queued codes in order and, when told to, blocks inside a step.
class RecordingWorker : public CThreadBasic {
public:
    // The queue calls Wake on every push, so a sleeping worker sees new codes at once.
    RecordingWorker() : queue_([this] { Wake(); }) {}
    // Stop, then join, so the thread has ended before queue_, mutex_ and taken_ are destroyed.
    ~RecordingWorker() override {
        StopWorker();
        JoinWorker();
    }
    JobQueue& queue() { return queue_; }
    std::vector<JobCode> Taken() {
        std::lock_guard lock(mutex_);
        return taken_;
    }
    std::atomic<int> blockMs{0};
    std::atomic<bool> polling{false};

protected:
    // One code per step; the optional sleep comes after the pop, so a test can see the queue empty
    // while the step is still blocked.
    void WorkerStep() override {
        if (auto code = queue_.Pop()) {
            if (blockMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(blockMs.load()));
            std::lock_guard lock(mutex_);
            taken_.push_back(*code);
        }
    }
    // Sleeping until woken is allowed only with an empty queue and no polling; otherwise the base
    // pauses only for the interval.
    bool IdleUntilWoken() override { return queue_.Empty() && !polling; }

private:
    JobQueue queue_;
    std::mutex mutex_;
    std::vector<JobCode> taken_;
};

TEST(CThreadBasicTest, JobsRunInQueueOrderAndIdleWorkerSleeps) {
    RecordingWorker worker;
    ASSERT_TRUE(worker.StartWorker());
    EXPECT_FALSE(worker.StartWorker());  // started once only
    ASSERT_TRUE(test::WaitUntil([&] { return worker.StepCount() >= 1; }));
    std::this_thread::sleep_for(50ms);
    unsigned long idleSteps = worker.StepCount();
    EXPECT_LE(idleSteps, 2u) << "an idle worker with nothing to poll must not spin";

    const std::vector<JobCode> codes{kJobWriteDpi, kJobWriteDpiColours, kJobWriteSensor, kJobWriteAll};
    for (JobCode code : codes)
        worker.queue().Push(code);
    ASSERT_TRUE(test::WaitUntil([&] { return worker.Taken().size() == 4; }));
    EXPECT_EQ(worker.Taken(), codes);
}

TEST(CThreadBasicTest, PollingWorkerPausesOnlyForTheInterval) {
    RecordingWorker worker;
    worker.polling = true;
    ASSERT_TRUE(worker.StartWorker(2ms));
    std::this_thread::sleep_for(100ms);
    EXPECT_GE(worker.StepCount(), 3u);
}

TEST(CThreadBasicTest, StopGivesUpAfterTheLimitWhileAStepBlocks) {
    RecordingWorker worker;
    worker.blockMs = 1500;
    ASSERT_TRUE(worker.StartWorker());
    worker.queue().Push(kJobStartupScan);
    // Once the queue is empty, the step has popped the code and sits in its 1500 ms sleep.
    ASSERT_TRUE(test::WaitUntil([&] { return worker.queue().Empty(); }));
    auto start = std::chrono::steady_clock::now();
    // A 200 ms limit against a 1500 ms step: StopWorker returns false close to the limit.
    EXPECT_FALSE(worker.StopWorker(200ms));
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, 190ms);
    EXPECT_LT(waited, 1000ms);
    worker.JoinWorker();  // the blocked step still ends before the object goes away
    EXPECT_EQ(worker.Taken(), std::vector<JobCode>{kJobStartupScan});
}

TEST(CThreadBasicTest, StopOfAnIdleWorkerIsImmediate) {
    RecordingWorker worker;
    ASSERT_TRUE(worker.StartWorker());
    std::this_thread::sleep_for(5ms);
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(worker.StopWorker());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
}

}  // namespace
}  // namespace vellomir
