// The drawing-file links of drawing management: link 29, the drawing-file
// service (retrieve, save, storage set-up, drawing list), and link 30, the
// drawing delete.
#pragma once

// Link 29: by CMDSTA.step, 2 and 5 retrieve (pfm03), 3 save (pfm01), 4 set
// up the work file's drawing storage, any other step the drawing list
// (pfm06); the status in CMDSTA.reply; then back to CMDSTA.link. After a
// retrieve at step 2, CMDSTA.link is what it was before, and in dialog mode
// a drawing not found leaves the new drawing unnamed.
[[noreturn]] void drawing_file_service_link();

// Link 30: at step 1 the drawing delete (pfm07), then the operations menu.
[[noreturn]] void delete_drawing_link();
