# Takes away what the last installation from this build folder put there, and tells the desktop,
# so that no file type is left pointing at the program.
#   cmake -Dmanifest=FILE -Ddata_folder=DATADIR -Dprogram_folder=BINDIR -P uninstall.cmake
# The two folders are as the installation names them, relative to its prefix.

if(NOT EXISTS "${manifest}")
  message(FATAL_ERROR "Nothing was installed from here: ${manifest} is missing.")
endif()
file(STRINGS "${manifest}" installed)

# The prefix is what lies above the program's folder.
set(prefix "")
foreach(file IN LISTS installed)
  if(file MATCHES "^(.*)/${program_folder}/qalt$")
    set(prefix "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(prefix STREQUAL "")
  message(FATAL_ERROR "${manifest} does not list the program.")
endif()
set(data "${prefix}/${data_folder}")

foreach(file IN LISTS installed)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing: ${file}")
    file(REMOVE "${file}")
  endif()
endforeach()

# What the installation made of the file type and the desktop entry. Everything in the types'
# folder but its packages is made from them, and so is the list of which program opens what.
# A staged installation made none of it.
if("$ENV{DESTDIR}" STREQUAL "")
  file(GLOB packages "${data}/mime/packages/*")
  if(packages)
    execute_process(COMMAND update-mime-database "${data}/mime" ERROR_QUIET)
  elseif(EXISTS "${data}/mime")
    message(STATUS "Removing: ${data}/mime")
    file(REMOVE_RECURSE "${data}/mime")
  endif()

  file(GLOB_RECURSE entries "${data}/applications/*.desktop")
  if(entries)
    execute_process(COMMAND update-desktop-database "${data}/applications" ERROR_QUIET)
  elseif(EXISTS "${data}/applications/mimeinfo.cache")
    message(STATUS "Removing: ${data}/applications/mimeinfo.cache")
    file(REMOVE "${data}/applications/mimeinfo.cache")
  endif()
endif()

# Folders left empty go too, up to the prefix's own program and data folders.
foreach(file IN LISTS installed)
  cmake_path(GET file PARENT_PATH folder)
  while(NOT folder STREQUAL "${prefix}/${program_folder}" AND NOT folder STREQUAL data)
    cmake_path(IS_PREFIX data "${folder}" inside)
    if(NOT inside)
      break()
    endif()
    # rmdir takes only an empty folder.
    execute_process(COMMAND rmdir "${folder}" RESULT_VARIABLE failed ERROR_QUIET)
    if(failed)
      break()
    endif()
    cmake_path(GET folder PARENT_PATH folder)
  endwhile()
endforeach()
