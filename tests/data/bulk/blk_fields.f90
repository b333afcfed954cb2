! Fixed-point fields of the bulk-data file as a Fortran compiler writes and
! reads them: each value with F12.1 to F12.6, one line per value, the six
! fields side by side; then three fields read with F12.4 and written back
! with F12.4. Single precision, as the drawing keeps its reals.
! Built and run by hand (gfortran blk_fields.f90 && ./a.out > blk_fields.txt);
! the output is checked in beside this file.
program blk_fields
  implicit none
  real :: values(6) = (/ 0.5, -0.5, -0.0004, 12345678.9, -12345678.9, 999999.9995 /)
  character(len=12) :: fields(3) = (/ '       12345', '  1 2 3.4   ', '            ' /)
  real :: x
  integer :: i
  do i = 1, 6
    write (*, '(F12.1,F12.2,F12.3,F12.4,F12.5,F12.6)') values(i), values(i), values(i), values(i), values(i), values(i)
  end do
  do i = 1, 3
    read (fields(i), '(F12.4)') x
    write (*, '(F12.4)') x
  end do
end program blk_fields
