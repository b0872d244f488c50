#pragma once
// The main window's answer to message 1692: ask the user and, on consent, queue the update job and
// open its dialog.

#include <functional>

#include "common/JobCodes.h"
#include "update/UpdateState.h"
#include "update/UpdateView.h"

namespace vellomir {

using JobQueueFunction = std::function<void(JobCode job)>;

// Kind kSoftwareUpdateKind asks "<kTextNewVersion>:V<latest>, <kTextAskUpdateNow>" under
// kTextSoftwareUpdate and queues kJobDownloadSoftware; kind kFirmwareUpdateKind asks
// "<kTextNewVersion>:V<x.yy>, <kTextAskUpdateNow>" under kTextMouseFirmware and queues
// kJobUpdateFirmware. On OK the job is
// queued before its dialog is opened. Nothing is asked when no valid latest version is known. Returns
// true when a job was queued.
bool OnUpdateAvailable(int kind, const UpdateStateData& state, UpdateView& view, const TextLookup& text,
                       const JobQueueFunction& queueJob);

}  // namespace vellomir
