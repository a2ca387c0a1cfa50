# Tells the desktop of the new file type and program. A staged installation leaves that to its
# package manager, and a system without these tools has no desktop to tell.
if("$ENV{DESTDIR}" STREQUAL "")
  cmake_path(ABSOLUTE_PATH data_folder BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}")
  execute_process(COMMAND update-mime-database "${data_folder}/mime" ERROR_QUIET)
  execute_process(COMMAND update-desktop-database "${data_folder}/applications" ERROR_QUIET)
endif()
