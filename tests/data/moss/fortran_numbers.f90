! The numbers of the GENIO files as a Fortran run time edits and reads them:
! the oracle of the record run time's E14.8 output and F10.3 input. Build and
! run by hand with gfortran, the output checked in as fortran_numbers.txt:
!   gfortran -o /tmp/fortran_numbers fortran_numbers.f90
!   /tmp/fortran_numbers > fortran_numbers.txt
! Each output line is "E" and the value's bits (REAL, as an integer) then the
! 14 columns written, or "D" and the DOUBLE PRECISION value's text then the
! columns; each input line "F", the 10 columns read and the bits of the REAL.
program fortran_numbers
  implicit none
  real :: values(10), x
  character(len=10) :: fields(8)
  integer :: k
  values = (/ 0.0, 1.0, -1.0, 1.23456789, -0.5, 1.0e-5, 99999999.0, 0.03125, -3.4e38, 1.0e-38 /)
  do k = 1, size(values)
    write (*, '(A,I12,1X,A,E14.8,A)') 'E', transfer(values(k), 0), '|', values(k), '|'
  end do
  write (*, '(A,A,E14.8,A)') 'D 1.0D100 ', '|', 1.0d100, '|'
  write (*, '(A,A,E14.8,A)') 'D -2.5D-123 ', '|', -2.5d-123, '|'
  fields(1) = '     12345'
  fields(2) = '    12.345'
  fields(3) = '        -5'
  fields(4) = '1 2 3 4 5 '
  fields(5) = '    1.5E+2'
  fields(6) = '     15E-1'
  fields(7) = '  -.0625  '
  fields(8) = '          '
  do k = 1, size(fields)
    read (fields(k), '(F10.3)') x
    write (*, '(A,A,A,I12)') 'F|', fields(k), '|', transfer(x, 0)
  end do
end program fortran_numbers
