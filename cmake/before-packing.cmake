# Run by CPack once it has installed the files into its staging folder and before it packs them,
# so that an archive is the same whoever packs it, and wherever.

# Folders are made with the packer's umask; they are opened to all, as the files are.
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
set(folders "")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${entry}")
    list(APPEND folders "${entry}")
  endif()
endforeach()
if(folders)
  file(CHMOD ${folders} PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()

# A zip holds its members' times in local time: taken in UTC, they are the same in every zone.
set(ENV{TZ} UTC0)
