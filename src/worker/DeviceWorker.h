#pragma once
// The device worker: one thread that takes one queued job at a time and runs it to its end, and while
// nothing is queued and a device is connected polls the mouse for its own reports. Idle, it sleeps
// until a job is queued or such a report arrives (the readers of the open interfaces ring its bell);
// nothing else wakes it. All HID traffic, the device side of profiles and the online update jobs run
// here.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/DeviceRecord.h"
#include "hid/HidBackend.h"
#include "hid/ReportBell.h"
#include "protocol/DeviceState.h"
#include "protocol/ProtocolContext.h"
#include "worker/CThreadBasic.h"
#include "worker/ConnectionState.h"
#include "worker/JobQueue.h"
#include "worker/ModelSession.h"
#include "worker/WorkerView.h"

namespace vellomir {

// What the worker needs from the rest of the program.
struct WorkerEnvironment {
    ModelSession& model;
    DeviceState& state;
    WorkerView& view;
    // UI text N of the current language (kTextProfileWord names the initial profiles).
    std::function<std::string(int)> text;
    // Runs an online update job (kJobCheckSoftwareUpdate, kJobCheckFirmwareUpdate,
    // kJobDownloadSoftware, kJobUpdateFirmware) on the worker; unset: those codes are dropped.
    std::function<void(JobCode job)> runUpdateJob;
};

class DeviceWorker : public CThreadBasic {
public:
    explicit DeviceWorker(WorkerEnvironment environment);
    // Stops the thread, waits for it and closes the interfaces its jobs opened.
    ~DeviceWorker() override;

    // UI thread: appends a job; an idle worker starts on it at once.
    void QueueJob(JobCode code);
    // UI thread: a macro was just bound (and stored) to the button of `keyValue`: marks its download,
    // then queues kJobWriteKeys, so the key job that runs next sends the macro before the key table.
    void QueueMacroDownload(int keyValue);
    // UI thread: a device arrival or removal from the backend's hot-plug source, matched against the
    // catalogue's identities; it becomes kJobArrivalScan or kJobRemovalScan (or nothing).
    void OnHotplug(const HotplugEvent& event);
    bool QueueEmpty() const { return queue_.Empty(); }

    ConnectionState& connection() { return connection_; }
    const ProtocolContext& context() const { return context_; }

    // Number of jobs finished so far (jobs dropped as unknown do not count).
    unsigned long JobsRun() const { return jobsRun_.load(); }
    // Number of poll steps so far: each listens for the mouse's reports and applies one that waits.
    unsigned long PollsRun() const { return pollsRun_.load(); }
    // Number of times a job found the mouse not answering or not accepting a command (the
    // communication-failure handling ran inside a job; the poll's own runs do not count), so a caller
    // can tell whether the job it queued went through.
    unsigned long CommunicationFailures() const { return communicationFailures_.load(); }

    // Runs one job on the calling thread (the worker's step does the same).
    void RunJob(JobCode code);

protected:
    void WorkerStep() override;
    bool IdleUntilWoken() override;

private:
    void FullRefresh();
    void ScanAndRead(bool pause);
    void RemovalScan();
    void SelectDevice();
    void WriteAllJob();
    void ResetDpi();
    void FactoryReset();
    void SetUpProfiles();
    // The current profile gets its default light rows when the model has lighting and it has none,
    // before anything reads the mouse's light into it or sends its light.
    void EnsureLightRows();
    // Page refresh and version display after a successful configuration read.
    bool ReadConfigAndRefresh();
    // Runs the poll over the reports already waiting (a bounded number), so that a read that follows
    // does not take one of them for its answer.
    void TakeWaitingReports();

    WorkerEnvironment env_;
    std::vector<VidPid> modes_;  // the catalogue's identities, for hot-plug matching
    JobQueue queue_;
    ConnectionState connection_;
    ProtocolContext context_;
    std::atomic<unsigned long> jobsRun_{0};
    std::atomic<unsigned long> pollsRun_{0};
    std::atomic<unsigned long> communicationFailures_{0};
    bool inJob_ = false;  // RunJob is running (on the thread that runs it)
    // Rung by the readers of the interfaces the poll reads: a report wakes the sleeping worker.
    std::shared_ptr<ReportBell> bell_;
    bool ranJob_ = false;  // the last step ran a job (worker thread only)
};

}  // namespace vellomir
