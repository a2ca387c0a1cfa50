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

# What the installation made of the file type and the desktop entry: the tool makes it again from
# the sources that are left, and where none is left, what it made goes. A staged installation made
# none of it.
function(refresh tool folder sources made)
  file(GLOB_RECURSE left "${sources}")
  if(left)
    execute_process(COMMAND ${tool} "${folder}" ERROR_QUIET)
  elseif(EXISTS "${made}")
    message(STATUS "Removing: ${made}")
    file(REMOVE_RECURSE "${made}")
  endif()
endfunction()

if("$ENV{DESTDIR}" STREQUAL "")
  # Everything in the types' folder but its packages is made from them.
  refresh(update-mime-database "${data}/mime" "${data}/mime/packages/*.xml" "${data}/mime")
  refresh(update-desktop-database "${data}/applications" "${data}/applications/*.desktop"
          "${data}/applications/mimeinfo.cache")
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
