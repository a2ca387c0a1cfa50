// The task commands that deal with things outside the workbook.
#pragma once

namespace qalt {

// Save, LoadData, FileName, ExistFile and DeleteFile.
void InstallFileTaskCommands();
// RunApp, IBrowser, MakeCall, Beep, PlaySound and ShowPicture.
void InstallDeviceTaskCommands();
// FTPUpload, FTPDownload and HTTPDownload.
void InstallTransferTaskCommands();

}  // namespace qalt
