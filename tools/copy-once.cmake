# cmake -DSOURCE=FOLDER -DTARGET=FOLDER -P tools/copy-once.cmake: copies SOURCE to
# TARGET when nothing stands at TARGET; what is there is kept as it is. The
# copy is made beside TARGET and renamed into place whole.
if(EXISTS "${TARGET}" OR IS_SYMLINK "${TARGET}")
  return()
endif()
set(_partial "${TARGET}.partial")
file(REMOVE_RECURSE "${_partial}")
file(COPY "${SOURCE}/" DESTINATION "${_partial}")
file(RENAME "${_partial}" "${TARGET}")
