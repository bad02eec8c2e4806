# host_reflect(<target> <folder>): runs the header tool over the reflected headers of <folder>.
# Placeholder until the header tool exists.
function(host_reflect target folder)
endfunction()
