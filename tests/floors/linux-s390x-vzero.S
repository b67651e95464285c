// An instruction of the z13's vector facility, which a z196 lacks.
	.machine "z13"
	.machinemode zarch
	.text
	.globl	main
	.type	main, @function
main:
	vzero	%v0
	lghi	%r2, 0
	br	%r14
	.section .note.GNU-stack, "", @progbits
