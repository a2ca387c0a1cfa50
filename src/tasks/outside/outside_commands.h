// The task commands that deal with things outside the workbook.
#pragma once

namespace qalt {

// Save, LoadData, FileName, ExistFile and DeleteFile.
void InstallFileCommands();
// RunApp, IBrowser, MakeCall, Beep, PlaySound and ShowPicture.
void InstallDeviceCommands();
// FTPUpload, FTPDownload and HTTPDownload.
void InstallTransferCommands();

}  // namespace qalt
